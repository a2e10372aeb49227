#pragma once

#include <initializer_list>
#include <string>

#include <QPalette>

#include "toolkit/font.h"

class QWidget;

namespace toolkit {

// Places a control in its parent's client coordinates.
void Place(QWidget* widget, int left, int top, int width, int height);

// Hints are tooltips.
void SetHintOf(QWidget* widget, const std::string& hint);

// Sets the control's font and paints its text in the font's colour through
// the palette roles the control draws its text with.
void ApplyFont(QWidget* widget, const TFont& font, std::initializer_list<QPalette::ColorRole> textRoles);

}  // namespace toolkit
