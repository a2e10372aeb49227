#pragma once

#include <string>

#include <QLineEdit>

#include "toolkit/font.h"

namespace toolkit {

// A one-line text box that only the program writes: read-only, centred and
// skipped by the Tab key.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    TEdit(QWidget* parent, int left, int top, int width, int height);

    void SetText(const std::string& text);
    std::string Text() const;
    void SetHint(const std::string& hint);
    void SetFont(const TFont& font);
};

}  // namespace toolkit
