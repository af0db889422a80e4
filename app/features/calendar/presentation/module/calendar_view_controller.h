// CalendarViewController: what the calendar module shows — the month or the list view, the month the grid
// shows and the selected day. It lives as long as the provider container, so leaving the calendar and coming
// back finds the same view, month and day.
//
//   auto view = container.read(calendarViewControllerProvider.notifier());
//   view->shiftMonth(-1);          // the previous month; its first day, or today in the current month
//   view->selectDay(QDate(2027, 2, 3));
//
// Days are local calendar dates (monthGridDayKey); the visible month is always the first day of the selected
// day's month. "Today" is read from clockProvider when the state is first built and at every goToday and
// shiftMonth; the state does not follow midnight by itself. UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

// In the order of the view toggle's segments.
enum class CalendarViewSegment { month, list };

// "CalendarViewSegment.month", "CalendarViewSegment.list".
QString toString(CalendarViewSegment segment);

struct CalendarViewState {
  QDate selectedDay;
  // The first day of the month the grid shows.
  QDate visibleMonth;
  CalendarViewSegment segment = CalendarViewSegment::month;

  bool operator==(const CalendarViewState&) const = default;
};

// The first day of `day`'s month.
QDate calendarMonthOf(QDate day);
// Today when `month` is the month of `today`, else the month's first day.
QDate calendarDefaultDayIn(QDate month, QDate today);
// The month `delta` months away from the month of `month` (its first day), carrying into the year.
QDate calendarShiftedMonth(QDate month, int delta);

// The least horizontal speed, in logical pixels per second, at which a drag over the month grid turns it.
inline constexpr double kCalendarSwipeMinVelocity = 200.0;
// The months a finished horizontal drag over the grid moves by: 0 when slower than the threshold, -1 (the
// previous month) for a drag to the right or a still finger at the threshold, +1 for a drag to the left.
int calendarSwipeMonthDelta(double velocityPxPerSecond);

class CalendarViewController : public foundation::StateNotifier<CalendarViewState> {
 public:
  explicit CalendarViewController(foundation::Ref& ref);
  explicit CalendarViewController(std::shared_ptr<foundation::Clock> clock);

  void setSegment(CalendarViewSegment segment);
  void shiftMonth(int delta);
  void goToday();
  void selectDay(QDate day);

  QDate today() const;

 private:
  std::shared_ptr<foundation::Clock> clock_;
};

extern const foundation::NotifierProvider<CalendarViewController> calendarViewControllerProvider;

}  // namespace halvoren
