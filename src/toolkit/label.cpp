#include "toolkit/label.h"

#include "toolkit/control.h"

namespace toolkit {

TLabel::TLabel(QWidget* parent, int left, int top, int width, int height, const std::string& caption)
    : QLabel(QString::fromStdString(caption), parent) {
    setTextFormat(Qt::PlainText);
    // The text sits at the top of its box, where the layout of the windows
    // expects it.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(this, left, top, width, height);
}

void TLabel::SetCaption(const std::string& caption) {
    setText(QString::fromStdString(caption));
    FitToText();
}

std::string TLabel::Caption() const { return text().toStdString(); }

void TLabel::SetFont(const TFont& font) {
    ApplyFont(this, font, {QPalette::WindowText});
    FitToText();
}

void TLabel::SetAutoSize(bool autoSize) {
    FAutoSize = autoSize;
    FitToText();
}

bool TLabel::AutoSize() const { return FAutoSize; }

void TLabel::FitToText() {
    if (FAutoSize) resize(sizeHint());
}

}  // namespace toolkit
