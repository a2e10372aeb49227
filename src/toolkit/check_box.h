/*
 * Declares a check box placed by explicit coordinates, whose checked state, tooltip hint and font
 * are set through std::string and TFont values.
 */
#pragma once

#include <string>

#include <QCheckBox>

#include "toolkit/font.h"

namespace toolkit {

class TCheckBox : public QCheckBox {
    Q_OBJECT

public:
    TCheckBox(QWidget* parent, int left, int top, int width, int height, const std::string& caption, bool checked);

    bool Checked() const;
    void SetChecked(bool checked);
    void SetHint(const std::string& hint);
    void SetFont(const TFont& font);
};

}  // namespace toolkit
