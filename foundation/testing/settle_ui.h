// settleUi in virtual time: what a test step set in motion while the fake clock stands still, run to its end.
//
//   window.show();
//   settleUi(clock);   // zero-delay timers, posted events, microtasks and deferred deletes, until none is left
//
// Tests only; UI thread. The real-time helpers (settleUi(), spinUntil) are in run_async.h.
#pragma once

namespace halvoren::foundation {
class FakeClock;
}  // namespace halvoren::foundation

namespace halvoren::foundation::testing {

// settleUi() that also fires the fake clock's timers due now (zero delays, "on a later turn") and deletes what
// was handed to deleteLater(), until a pass finds none of these. A timer that keeps re-arming itself at zero
// delay fails the test.
void settleUi(FakeClock& clock);

}  // namespace halvoren::foundation::testing
