#pragma once

#include <string>

#include <QPushButton>

#include "toolkit/font.h"

class QLabel;

namespace toolkit {

class TButton : public QPushButton {
    Q_OBJECT

public:
    TButton(QWidget* parent, int left, int top, int width, int height, const std::string& caption);

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    // A wrapping caption breaks onto further lines when it is wider than the
    // button.
    void SetWordWrap(bool wrap);
    bool WordWrap() const;
    void SetHint(const std::string& hint);
    void SetFont(const TFont& font);

    // For tests: as a user's click.
    void PerformClick();

signals:
    // Emitted through the handler gate.
    void Click();

private:
    void ShowCaption();

    std::string FCaption;
    QLabel* FWrappedCaption = nullptr;
};

}  // namespace toolkit
