#pragma once

#include <string>

#include <QLabel>

#include "toolkit/font.h"

namespace toolkit {

class TLabel : public QLabel {
    Q_OBJECT

public:
    TLabel(QWidget* parent, int left, int top, int width, int height, const std::string& caption);

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetFont(const TFont& font);
    // An auto-sized label keeps its left and top and takes the size of its
    // text whenever the text or the font changes.
    void SetAutoSize(bool autoSize);
    bool AutoSize() const;

private:
    void FitToText();

    bool FAutoSize = false;
};

}  // namespace toolkit
