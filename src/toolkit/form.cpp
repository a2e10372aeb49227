#include "toolkit/form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "toolkit/control.h"
#include "toolkit/handler_gate.h"
#include "toolkit/wait_pump.h"

namespace toolkit {

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {}

void TForm::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

std::string TForm::Caption() const { return windowTitle().toStdString(); }

void TForm::SetFixedClientSize(int width, int height) { setFixedSize(width, height); }

void TForm::SetOuterSize(int width, int height) {
    FOuterWidth = width;
    FOuterHeight = height;
}

int TForm::OuterWidth() const { return FOuterWidth > 0 ? FOuterWidth : frameGeometry().width(); }

int TForm::OuterHeight() const { return FOuterHeight > 0 ? FOuterHeight : frameGeometry().height(); }

void TForm::SetColor(TColor color) {
    QPalette background = palette();
    background.setColor(QPalette::Window, color.ToQColor());
    setPalette(background);
    setAutoFillBackground(true);
}

TColor TForm::Color() const { return TColor::FromQColor(palette().color(QPalette::Window)); }

void TForm::SetDefaultFont(const TFont& font) { ApplyFont(this, font, {QPalette::WindowText}); }

void TForm::SetLeft(int left) { move(left, y()); }

void TForm::SetTop(int top) { move(x(), top); }

int TForm::Left() const { return x(); }

int TForm::Top() const { return y(); }

void TForm::ShowCentered() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        move(desktop.left() + (desktop.width() - OuterWidth()) / 2,
             desktop.top() + (desktop.height() - OuterHeight()) / 2);
    }
    show();
    BringToFront();
}

void TForm::BringToFront() {
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void TForm::closeEvent(QCloseEvent* event) {
    // The user's close request can reach the window while a handler waits
    // for the network; it must not run inside that handler.
    if (THandlerGate::Busy() && (event->spontaneous() || Pumping())) {
        event->ignore();
        THandlerGate::Run([form = QPointer<TForm>(this)] {
            if (form) form->close();
        });
        return;
    }
    // close() from inside a handler is part of that handler, as a direct call.
    // A closing whose handler failed (e.g. the log could not be saved) is
    // called off, so that nothing unsaved is lost with the window.
    bool closing = false;
    const auto requestClose = [this, &closing] { closing = THandlerGate::Call([this] { emit CloseRequested(); }); };
    if (THandlerGate::Busy()) {
        requestClose();
    } else {
        THandlerGate::Run(requestClose);
    }
    event->setAccepted(closing);
}

}  // namespace toolkit
