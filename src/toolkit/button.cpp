/*
 * A push button that keeps its caption in FCaption. The caption is shown either as the button's
 * own text or, with word wrap on, in a child label laid over its face. Clicks reach Click through
 * THandlerGate.
 */
#include "toolkit/button.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "toolkit/control.h"
#include "toolkit/handler_gate.h"

namespace toolkit {

TButton::TButton(QWidget* parent, int left, int top, int width, int height, const std::string& caption)
    : QPushButton(parent), FCaption(caption) {
    Place(this, left, top, width, height);
    ShowCaption();
    connect(this, &QPushButton::clicked, this, [this] {
        // If the gate runs this after the button is destroyed, the QPointer is null and nothing is
        // emitted.
        THandlerGate::Run([button = QPointer<TButton>(this)] {
            if (button) emit button->Click();
        });
    });
}

void TButton::SetCaption(const std::string& caption) {
    FCaption = caption;
    ShowCaption();
}

std::string TButton::Caption() const { return FCaption; }

void TButton::SetWordWrap(bool wrap) {
    // Without this check, a second SetWordWrap(true) would add another label and try to set a
    // second layout.
    if (wrap == WordWrap()) return;
    if (wrap) {
        // QPushButton draws one line only, so a wrapping caption is a label
        // laid over the face that lets the clicks through to the button.
        FWrappedCaption = new QLabel(this);
        FWrappedCaption->setWordWrap(true);
        FWrappedCaption->setAlignment(Qt::AlignCenter);
        FWrappedCaption->setTextFormat(Qt::PlainText);
        FWrappedCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(3, 3, 3, 3);
        layout->addWidget(FWrappedCaption);
    } else {
        // The layout does not own the label, which is a child of the button, so each is deleted on
        // its own.
        delete layout();
        delete FWrappedCaption;
        FWrappedCaption = nullptr;
    }
    ShowCaption();
}

bool TButton::WordWrap() const { return FWrappedCaption != nullptr; }

void TButton::SetHint(const std::string& hint) { SetHintOf(this, hint); }

void TButton::SetFont(const TFont& font) {
    // The wrapping caption is a label, which paints with the window text.
    ApplyFont(this, font, {QPalette::ButtonText, QPalette::WindowText});
}

// click() emits clicked, so this goes through the same gate and Click as a real press.
void TButton::PerformClick() { click(); }

void TButton::ShowCaption() {
    const QString caption = QString::fromStdString(FCaption);
    if (FWrappedCaption != nullptr) {
        // The button's own text is cleared so the caption is not painted twice under the label.
        setText(QString());
        FWrappedCaption->setText(caption);
    } else {
        setText(caption);
    }
}

}  // namespace toolkit
