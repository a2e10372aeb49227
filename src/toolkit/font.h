#pragma once

#include <QFont>

#include "toolkit/color.h"

namespace toolkit {

// Always the family "Tahoma". Height is the character height in pixels at
// 96 dpi, which is the em size Qt calls the pixel size.
struct TFont {
    int Height = 11;
    bool Bold = false;
    TColor Color = clWindowText;
};

// The families tried in order when "Tahoma" itself is not installed: faces
// narrow enough that the windows' fixed layouts still hold their texts.
inline constexpr const char* FallbackFamilies[] = {"DejaVu Sans Condensed", "Nimbus Sans", "Liberation Sans", "Arial",
                                                   "DejaVu Sans"};

QFont ToQFont(const TFont& font);

}  // namespace toolkit
