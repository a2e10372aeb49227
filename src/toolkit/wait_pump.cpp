#include "toolkit/wait_pump.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace toolkit {

void ProcessNonInputEvents() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace toolkit
