#pragma once

#include <string>

#include <QWidget>

#include "toolkit/color.h"
#include "toolkit/font.h"

namespace toolkit {

// A top-level window of fixed size whose title bar has the system menu (with
// its close box) and minimize, no maximize.
//
// Closing: when the window is asked to close (close box, system menu, close
// key, or close() from code), CloseRequested is emitted through the handler
// gate and the window then hides as Qt does. A close asked by the user while
// another handler runs is queued and handled after it. When a slot of
// CloseRequested throws, the error box shows the text and the window stays
// open.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

    void SetCaption(const std::string& caption);
    std::string Caption() const;

    // The client area; the user cannot resize the window.
    void SetFixedClientSize(int width, int height);
    // The outer size (client area plus frame) used for placement. Until it is
    // set, the frame the window system reports.
    void SetOuterSize(int width, int height);
    int OuterWidth() const;
    int OuterHeight() const;

    void SetColor(TColor color);
    TColor Color() const;
    void SetDefaultFont(const TFont& font);

    // The outer frame's position on the desktop.
    void SetLeft(int left);
    void SetTop(int top);
    int Left() const;
    int Top() const;

    // Centres the outer frame on the primary screen and shows the window.
    void ShowCentered();
    void BringToFront();

signals:
    void CloseRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int FOuterWidth = 0;
    int FOuterHeight = 0;
};

}  // namespace toolkit
