/*
 * Counts nested calls of ProcessNonInputEvents so that Pumping tells whether an event arrives
 * through that pump.
 */
#include "toolkit/wait_pump.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace toolkit {

namespace {

int pumpDepth = 0;

}  // namespace

void ProcessNonInputEvents() {
    ++pumpDepth;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --pumpDepth;
}

bool Pumping() { return pumpDepth > 0; }

}  // namespace toolkit
