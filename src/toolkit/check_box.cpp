/*
 * Builds a Qt check box at a fixed place with its starting state; hints and fonts go through the
 * shared control helpers.
 */
#include "toolkit/check_box.h"

#include "toolkit/control.h"

namespace toolkit {

TCheckBox::TCheckBox(QWidget* parent, int left, int top, int width, int height, const std::string& caption,
                     bool checked)
    : QCheckBox(QString::fromStdString(caption), parent) {
    setChecked(checked);
    Place(this, left, top, width, height);
}

bool TCheckBox::Checked() const { return isChecked(); }

void TCheckBox::SetChecked(bool checked) { setChecked(checked); }

void TCheckBox::SetHint(const std::string& hint) { SetHintOf(this, hint); }

// The caption is painted with the WindowText role, so the font colour goes there.
void TCheckBox::SetFont(const TFont& font) { ApplyFont(this, font, {QPalette::WindowText}); }

}  // namespace toolkit
