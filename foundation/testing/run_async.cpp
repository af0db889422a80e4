#include "foundation/testing/run_async.h"

#include "foundation/async/microtask.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren::foundation::testing {

bool spinUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
  QElapsedTimer elapsed;
  elapsed.start();
  drainMicrotasks();
  while (!ready()) {
    if (elapsed.elapsed() > limit.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    drainMicrotasks();
  }
  return true;
}

bool driveUntil(FakeClock& clock, const std::function<bool()>& ready) {
  clock.flushMicrotasks();
  while (!ready()) {
    if (!clock.advanceToNextTimer()) {
      // Nothing virtual left; give already-delivered real events one chance before giving up.
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      clock.flushMicrotasks();
      return ready();
    }
  }
  return true;
}

void settleUi() {
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
  } while (drainMicrotasks());
}

void failUnfinished(const char* how) {
  ADD_FAILURE() << "the coroutine did not finish " << how;
  throw std::runtime_error("coroutine did not finish");
}

}  // namespace halvoren::foundation::testing
