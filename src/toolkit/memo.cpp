/*
 * Keeps a read-only plain-text box as a list of logical lines, one text block each, with FEmpty
 * marking the state where the single default block holds no line. Append, DeleteLast and Clear
 * keep FEmpty in step with the document; Count, Line, Lines and Text read the blocks back and
 * report nothing while FEmpty is set. The remaining setters adjust palette, alignment, wrapping,
 * scroll bars and focus.
 */
#include "toolkit/memo.h"

#include <stdexcept>

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include "toolkit/control.h"

namespace toolkit {

TMemo::TMemo(QWidget* parent, int left, int top, int width, int height) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // The program rewrites the lines for weeks; an undo history would only
    // grow.
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    // Words with no break point are split anywhere instead of overflowing, since the horizontal
    // scroll bar is off.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(2);
    Place(this, left, top, width, height);
}

void TMemo::Append(const std::string& line) {
    const QString text = QString::fromStdString(line);
    // The first text goes into the existing empty block; inserting a block here would leave a
    // blank first line.
    if (FEmpty) {
        QTextCursor(document()).insertText(text);
        FEmpty = false;
    } else {
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        // Each later text starts a new block at the end: after "a", appending "b" gives blocks "a"
        // and "b" and Count 2.
        end.insertBlock();
        end.insertText(text);
    }
    ScrollToNewest();
}

int TMemo::Count() const { return FEmpty ? 0 : document()->blockCount(); }

void TMemo::DeleteLast() {
    if (FEmpty) return;
    // Removing the text of the only block would still leave one empty block counted as a line, so
    // the list is cleared to set FEmpty again.
    if (document()->blockCount() == 1) {
        Clear();
        return;
    }
    QTextCursor last(document());
    last.movePosition(QTextCursor::End);
    last.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    // Takes the line break before the last line with it.
    last.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    last.removeSelectedText();
}

void TMemo::Clear() {
    clear();
    FEmpty = true;
}

std::string TMemo::Line(int index) const {
    // Count is 0 while FEmpty, so every index throws on an empty list.
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    }
    return document()->findBlockByNumber(index).text().toStdString();
}

std::vector<std::string> TMemo::Lines() const {
    std::vector<std::string> lines;
    if (FEmpty) return lines;
    lines.reserve(static_cast<std::size_t>(document()->blockCount()));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lines.push_back(block.text().toStdString());
    }
    return lines;
}

std::string TMemo::Text() const {
    std::string text;
    for (const std::string& line : Lines()) {
        text += line;
        // Lines "a" and "b" give "a\r\nb\r\n"; an empty list gives an empty string.
        text += "\r\n";
    }
    return text;
}

void TMemo::SetMaxLines(int maxLines) { setMaximumBlockCount(maxLines); }

void TMemo::SetTextColor(TColor color) {
    QPalette text = palette();
    text.setColor(QPalette::Text, color.ToQColor());
    setPalette(text);
}

void TMemo::SetFont(const TFont& font) { ApplyFont(this, font, {QPalette::Text}); }

void TMemo::SetCentered(bool centered) {
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(centered ? Qt::AlignHCenter : Qt::AlignLeft);
    document()->setDefaultTextOption(option);
}

void TMemo::SetWordWrap(bool wrap) {
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TMemo::SetScrollBars(bool vertical) {
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetTabStop(bool tabStop) {
    // Off the tab order the user may still click in to select and copy.
    setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TMemo::SetHint(const std::string& hint) { SetHintOf(this, hint); }

void TMemo::FocusAndCaretToStart() {
    setFocus();
    moveCursor(QTextCursor::Start);
}

// Called after each Append; the scroll bar's maximum is the bottom position, where the last line
// is visible.
void TMemo::ScrollToNewest() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

}  // namespace toolkit
