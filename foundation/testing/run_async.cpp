#include "foundation/testing/run_async.h"
#include "foundation/testing/settle_ui.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/microtask.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace halvoren::foundation::testing {

namespace {
// Whether the last driveUntil gave up on its real-time bound rather than for want of a timer.
bool driveOutlasted = false;
}  // namespace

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
  // A periodic timer (a sync's interval, a heartbeat) never runs out: a coroutine that waits on something
  // else that never comes would have the clock jump from tick to tick for ever. Virtual time cannot bound it
  // (a test may well wait for a timer years ahead), the real time spent can.
  constexpr qint64 kRealLimitMs = 60'000;
  const Duration start = clock.elapsed();
  QElapsedTimer real;
  real.start();
  driveOutlasted = false;
  clock.flushMicrotasks();
  while (!ready()) {
    if (real.elapsed() > kRealLimitMs) {
      driveOutlasted = true;
      ADD_FAILURE() << "the fake clock ran its timers for "
                    << std::chrono::duration_cast<std::chrono::seconds>(clock.elapsed() - start).count()
                    << " s of virtual time, and after " << kRealLimitMs / 1000
                    << " s of real time the awaited work still waits: on something no timer brings?";
      return false;
    }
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
  if (std::exchange(driveOutlasted, false)) {
    ADD_FAILURE() << "the coroutine did not finish while the fake clock's timers kept firing";
  } else {
    ADD_FAILURE() << "the coroutine did not finish " << how;
  }
  throw std::runtime_error("coroutine did not finish");
}

}  // namespace halvoren::foundation::testing
