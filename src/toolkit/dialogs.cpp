/*
 * Shows modal message and error boxes titled with the application title; each one runs inside a
 * TModalScope that reopens the handler gate, and a set hook takes the box's place.
 */
#include "toolkit/dialogs.h"

#include <utility>

#include <QApplication>
#include <QMessageBox>

#include "toolkit/application.h"
#include "toolkit/handler_gate.h"

namespace toolkit {

namespace {

TDialogHook& DialogHook() {
    // A function-local static is built on first use, so SetDialogHook works whatever the static
    // initialisation order.
    static TDialogHook hook;
    return hook;
}

void ShowModal(TDialogKind kind, const std::string& text) {
    TModalScope scope;
    if (DialogHook()) {
        DialogHook()(kind, text);
        return;
    }
    const QMessageBox::Icon icon = kind == TDialogKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox box(icon, QString::fromLatin1(ApplicationTitle()), QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // Plain text, so the message is shown literally even when it holds markup characters.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void ShowMessage(const std::string& text) { ShowModal(TDialogKind::Message, text); }

void ShowErrorBox(const std::string& text) { ShowModal(TDialogKind::Error, text); }

void ShowException(const std::exception& error) {
    std::string text = error.what();
    if (!text.empty() && text.back() != '.') text += '.';
    ShowErrorBox(text);
}

void SetDialogHook(TDialogHook hook) { DialogHook() = std::move(hook); }

}  // namespace toolkit
