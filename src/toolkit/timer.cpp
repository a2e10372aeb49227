/*
 * Wraps a QTimer so each timeout goes through the handler gate keyed by this object; the key
 * merges ticks queued while a handler runs, and Cancel drops them when the timer stops or is
 * destroyed.
 */
#include "toolkit/timer.h"

#include <QPointer>
#include <QTimer>

#include "toolkit/handler_gate.h"

namespace toolkit {

TTimer::TTimer(QObject* parent, int intervalMs, bool enabled)
    : QObject(parent), FTimer(new QTimer(this)), FEnabled(false) {
    FTimer->setInterval(intervalMs);
    connect(FTimer, &QTimer::timeout, this, &TTimer::Fire);
    SetEnabled(enabled);
}

TTimer::~TTimer() { THandlerGate::Cancel(this); }

void TTimer::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    if (enabled) {
        FTimer->start();
    } else {
        FTimer->stop();
        THandlerGate::Cancel(this);
    }
}

bool TTimer::Enabled() const { return FEnabled; }

void TTimer::SetInterval(int intervalMs) { FTimer->setInterval(intervalMs); }

int TTimer::Interval() const { return FTimer->interval(); }

void TTimer::Fire() {
    if (!FEnabled) return;
    THandlerGate::Defer(this, [timer = QPointer<TTimer>(this)] {
        if (timer) emit timer->Timer();
    });
}

}  // namespace toolkit
