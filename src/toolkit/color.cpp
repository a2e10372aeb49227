/*
 * Converts between TColor and QColor; FromQColor narrows Qt's int channels to bytes and ignores
 * alpha.
 */
#include "toolkit/color.h"

namespace toolkit {

QColor TColor::ToQColor() const { return QColor(R, G, B); }

TColor TColor::FromQColor(const QColor& color) {
    return TColor{static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                  static_cast<std::uint8_t>(color.blue())};
}

}  // namespace toolkit
