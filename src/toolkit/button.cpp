#include "toolkit/button.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "toolkit/control.h"
#include "toolkit/handler_gate.h"

namespace toolkit {

TButton::TButton(QWidget* parent, int left, int top, int width, int height,
                 const std::string& caption)
    : QPushButton(parent), caption_(caption) {
  Place(this, left, top, width, height);
  ShowCaption();
  connect(this, &QPushButton::clicked, this, [this] {
    THandlerGate::Run([button = QPointer<TButton>(this)] {
      if (button) emit button->Click();
    });
  });
}

void TButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  ShowCaption();
}

std::string TButton::Caption() const { return caption_; }

void TButton::SetWordWrap(bool wrap) {
  if (wrap == WordWrap()) return;
  if (wrap) {
    // QPushButton draws one line only, so a wrapping caption is a label
    // laid over the face that lets the clicks through to the button.
    wrappedCaption_ = new QLabel(this);
    wrappedCaption_->setWordWrap(true);
    wrappedCaption_->setAlignment(Qt::AlignCenter);
    wrappedCaption_->setTextFormat(Qt::PlainText);
    wrappedCaption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(wrappedCaption_);
  } else {
    delete layout();
    delete wrappedCaption_;
    wrappedCaption_ = nullptr;
  }
  ShowCaption();
}

bool TButton::WordWrap() const { return wrappedCaption_ != nullptr; }

void TButton::SetHint(const std::string& hint) { SetHintOf(this, hint); }

void TButton::SetFont(const TFont& font) {
  // The wrapping caption is a label, which paints with the window text.
  ApplyFont(this, font, {QPalette::ButtonText, QPalette::WindowText});
}

void TButton::PerformClick() { click(); }

void TButton::ShowCaption() {
  const QString caption = QString::fromStdString(caption_);
  if (wrappedCaption_ != nullptr) {
    setText(QString());
    wrappedCaption_->setText(caption);
  } else {
    setText(caption);
  }
}

}  // namespace toolkit
