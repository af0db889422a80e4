#include "foundation/testing/run_async.h"
#include "foundation/testing/settle_ui.h"

#include "foundation/async/fake_clock.h"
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

void settleUi(FakeClock& clock) {
  // Far more passes than any screen's chain of zero-delay steps; reaching it means a loop, not a chain.
  constexpr int kMaxPasses = 10'000;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    clock.advance(Duration(0));
    settleUi();
    // Outside an event loop's exec() Qt leaves deferred deletes for an explicit send; what the deleted
    // objects' destructors post is delivered by the settle after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settleUi();
    if (clock.nextTimerIn() != Duration(0) && !hasPendingMicrotasks()) return;
  }
  ADD_FAILURE() << "zero-delay timers kept arming each other: the UI never settled";
}

void failUnfinished(const char* how) {
  ADD_FAILURE() << "the coroutine did not finish " << how;
  throw std::runtime_error("coroutine did not finish");
}

}  // namespace halvoren::foundation::testing
