#pragma once

#include <QObject>

class QTimer;

namespace toolkit {

// A repeating timer whose ticks run through the handler gate: a tick that
// falls due while a handler runs is delivered once after it, and a tick
// still waiting when the timer is switched off is dropped.
class TTimer : public QObject {
    Q_OBJECT

public:
    TTimer(QObject* parent, int intervalMs, bool enabled = true);
    ~TTimer() override;

    // Switching on restarts the period; switching on a running timer changes
    // nothing.
    void SetEnabled(bool enabled);
    bool Enabled() const;
    // A new interval restarts the period of a running timer.
    void SetInterval(int intervalMs);
    int Interval() const;

    // For tests: one tick now, through the gate, as if the period had ended.
    // Nothing happens while the timer is off.
    void Fire();

signals:
    void Timer();

private:
    QTimer* FTimer;
    bool FEnabled;
};

}  // namespace toolkit
