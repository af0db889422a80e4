// The Clock that a widget's animations and timers run on: the nearest one installed on the widget or an
// ancestor, else the application's, else the system clock.
//
// Tests install a FakeClock on the window they build, so toasts and animations run in virtual time:
//
//   FakeClock clock;
//   QWidget window;
//   setWidgetClock(&window, &clock);
//   showAppToast(&window, u"Saved"_s);
//   clock.advance(3s);
//
// UI thread only. The clock must outlive every widget that uses it.
#pragma once

#include "foundation/async/clock.h"

class QWidget;

namespace halvoren {

void setWidgetClock(QWidget* scope, foundation::Clock* clock);
void setApplicationClock(foundation::Clock* clock);
foundation::Clock& clockOf(const QWidget* widget);

}  // namespace halvoren
