#include "toolkit/edit.h"

#include "toolkit/control.h"

namespace toolkit {

TEdit::TEdit(QWidget* parent, int left, int top, int width, int height) : QLineEdit(parent) {
    setReadOnly(true);
    setAlignment(Qt::AlignCenter);
    // The user may still click in to select and copy the text.
    setFocusPolicy(Qt::ClickFocus);
    Place(this, left, top, width, height);
}

void TEdit::SetText(const std::string& text) { setText(QString::fromStdString(text)); }

std::string TEdit::Text() const { return text().toStdString(); }

void TEdit::SetHint(const std::string& hint) { SetHintOf(this, hint); }

void TEdit::SetFont(const TFont& font) { ApplyFont(this, font, {QPalette::Text}); }

}  // namespace toolkit
