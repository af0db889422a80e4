// The Clock that a widget's animations and timers run on: the nearest one installed on the widget or an
// ancestor, else the system clock.
//
// The root view installs the client's clock (clockProvider) on itself; tests install a FakeClock on the
// window they build, so toasts and animations run in virtual time:
//
//   FakeClock clock;
//   QWidget window;
//   setWidgetClock(&window, &clock);
//   showAppToast(&window, u"Saved"_s);
//   clock.advance(3s);
//
// The installed clock is held by a handle object that the scope widget owns, so it goes with the widget.
// UI thread only. A clock passed by pointer must outlive the widget; one passed as a shared_ptr is kept alive
// by it.
#pragma once

#include <memory>

class QWidget;

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

// Installs `clock` for `scope` and everything inside it; null removes the one installed there.
void setWidgetClock(QWidget* scope, foundation::Clock* clock);
void setWidgetClock(QWidget* scope, std::shared_ptr<foundation::Clock> clock);
foundation::Clock& clockOf(const QWidget* widget);

}  // namespace halvoren
