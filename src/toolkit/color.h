/*
 * Defines an 8-bit RGB colour with value equality and conversions to and from QColor, plus named
 * colour constants.
 */
#pragma once

#include <cstdint>

#include <QColor>

namespace toolkit {

// A colour as the windows name it: red, green and blue, 0..255 each.
struct TColor {
    std::uint8_t R;
    std::uint8_t G;
    std::uint8_t B;

    friend bool operator==(const TColor&, const TColor&) = default;

    QColor ToQColor() const;
    static TColor FromQColor(const QColor& color);
};

inline constexpr TColor clSkyBlue{166, 202, 240};
inline constexpr TColor clYellow{255, 255, 0};
inline constexpr TColor clRed{255, 0, 0};
inline constexpr TColor clLime{0, 255, 0};
inline constexpr TColor clBlue{0, 0, 255};
inline constexpr TColor clPurple{128, 0, 128};
inline constexpr TColor clTeal{0, 128, 128};
inline constexpr TColor clBlack{0, 0, 0};
// Same value as clBlack; TFont uses it as its default text colour.
inline constexpr TColor clWindowText{0, 0, 0};

}  // namespace toolkit
