/*
 * Helpers the controls share to position themselves in the parent, set tooltips and apply a TFont
 * together with its colour.
 */
#include "toolkit/control.h"

#include <QWidget>

namespace toolkit {

void Place(QWidget* widget, int left, int top, int width, int height) { widget->setGeometry(left, top, width, height); }

void SetHintOf(QWidget* widget, const std::string& hint) { widget->setToolTip(QString::fromStdString(hint)); }

void ApplyFont(QWidget* widget, const TFont& font, std::initializer_list<QPalette::ColorRole> textRoles) {
    widget->setFont(ToQFont(font));
    QPalette palette = widget->palette();
    // Only the listed roles get the font colour; all other roles keep the widget's current
    // palette.
    for (const QPalette::ColorRole role : textRoles) palette.setColor(role, font.Color.ToQColor());
    widget->setPalette(palette);
}

}  // namespace toolkit
