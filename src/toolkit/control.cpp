#include "toolkit/control.h"

#include <QWidget>

namespace toolkit {

void Place(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(left, top, width, height);
}

void SetHintOf(QWidget* widget, const std::string& hint) {
  widget->setToolTip(QString::fromStdString(hint));
}

void ApplyFont(QWidget* widget, const TFont& font, QPalette::ColorRole textRole) {
  widget->setFont(ToQFont(font));
  QPalette palette = widget->palette();
  palette.setColor(textRole, font.Color.ToQColor());
  widget->setPalette(palette);
}

}  // namespace toolkit
