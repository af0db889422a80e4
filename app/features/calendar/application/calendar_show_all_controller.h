// CalendarShowAllController: the show-all choice of the calendar views: on, every calendar the member can see
// (scope "all"); off, the member's personal ones (scope "personal"). The filter sheet sets it; the calendar
// list and every occurrence window watch it. It starts on.
//
//   container.read(calendarShowAllControllerProvider.notifier())->set(false);
//
// Auto-dispose; UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

namespace halvoren {

class CalendarShowAllController : public foundation::StateNotifier<bool> {
 public:
  CalendarShowAllController() : StateNotifier(true) {}
  void set(bool showAll) { setState(showAll); }
};

extern const foundation::NotifierProvider<CalendarShowAllController> calendarShowAllControllerProvider;

}  // namespace halvoren
