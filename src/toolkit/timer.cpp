#include "toolkit/timer.h"

#include <QPointer>
#include <QTimer>

#include "toolkit/handler_gate.h"

namespace toolkit {

TTimer::TTimer(QObject* parent, int intervalMs, bool enabled)
    : QObject(parent), timer_(new QTimer(this)), enabled_(false) {
  timer_->setInterval(intervalMs);
  connect(timer_, &QTimer::timeout, this, &TTimer::Fire);
  SetEnabled(enabled);
}

TTimer::~TTimer() { THandlerGate::Cancel(this); }

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled) {
    timer_->start();
  } else {
    timer_->stop();
    THandlerGate::Cancel(this);
  }
}

bool TTimer::Enabled() const { return enabled_; }

void TTimer::SetInterval(int intervalMs) { timer_->setInterval(intervalMs); }

int TTimer::Interval() const { return timer_->interval(); }

void TTimer::Fire() {
  if (!enabled_) return;
  THandlerGate::Defer(this, [timer = QPointer<TTimer>(this)] {
    if (timer) emit timer->Timer();
  });
}

}  // namespace toolkit
