/*
 * Turns a TFont into a QFont listing Tahoma and then the fallback families, with pixel size and
 * weight; the colour is applied through palettes instead.
 */
#include "toolkit/font.h"

#include <QStringList>

namespace toolkit {

QFont ToQFont(const TFont& font) {
    QStringList families{QStringLiteral("Tahoma")};
    for (const char* family : FallbackFamilies) families << QString::fromLatin1(family);
    QFont result;
    result.setFamilies(families);
    result.setPixelSize(font.Height);
    result.setBold(font.Bold);
    return result;
}

}  // namespace toolkit
