#pragma once

#include <string>
#include <vector>

#include <QPlainTextEdit>

#include "toolkit/color.h"
#include "toolkit/font.h"

namespace toolkit {

// A read-only multi-line text box holding a list of logical lines. Every line
// operation works on the appended texts, whatever wrapping the display
// applies: one text block per logical line.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    TMemo(QWidget* parent, int left, int top, int width, int height);

    // An empty text appends an empty line. A text holding line breaks
    // (LF or CR LF) becomes that many lines. The newest line is scrolled into
    // view.
    void Append(const std::string& line);
    int Count() const;
    // Nothing happens on an empty list.
    void DeleteLast();
    void Clear();
    // Throws std::out_of_range outside 0..Count()-1.
    std::string Line(int index) const;
    std::vector<std::string> Lines() const;
    // Every line followed by CR LF.
    std::string Text() const;

    // 0 keeps every line; otherwise the oldest lines are dropped beyond n.
    void SetMaxLines(int maxLines);
    // The colour of all lines at once.
    void SetTextColor(TColor color);
    void SetFont(const TFont& font);
    void SetCentered(bool centered);
    void SetWordWrap(bool wrap);
    // No scroll bars, or a vertical one.
    void SetScrollBars(bool vertical);
    void SetTabStop(bool tabStop);
    void SetHint(const std::string& hint);
    void FocusAndCaretToStart();

private:
    void ScrollToNewest();

    // An empty document still has one block, so emptiness is kept apart from
    // a single empty line.
    bool FEmpty = true;
};

}  // namespace toolkit
