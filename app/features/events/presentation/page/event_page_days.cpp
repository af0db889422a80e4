#include "app/features/events/presentation/page/event_page_days.h"

#include <cmath>

namespace halvoren {

std::optional<int> daySwipeStep(double dragDx, double velocity) {
  const bool farEnough = std::abs(dragDx) >= kDaySwipeDistance;
  if (!farEnough && std::abs(velocity) < kDaySwipeVelocity) return std::nullopt;
  const double direction = farEnough ? dragDx : velocity;
  if (direction == 0) return std::nullopt;
  // Dragging the programme to the left brings the next day in.
  return direction < 0 ? 1 : -1;
}

std::optional<ScheduleDay> shownScheduleDay(const QList<ScheduleDay>& days,
                                            const std::optional<foundation::DateTime>& chosen,
                                            const foundation::DateTime& now) {
  if (chosen) {
    for (const ScheduleDay& day : days)
      if (day.date == *chosen) return day;
  }
  return defaultScheduleDay(days, now);
}

std::optional<ScheduleDay> steppedScheduleDay(const QList<ScheduleDay>& days,
                                              const foundation::DateTime& shown, int step) {
  for (qsizetype i = 0; i < days.size(); ++i) {
    if (!(days.at(i).date == shown)) continue;
    const qsizetype next = i + step;
    if (next < 0 || next >= days.size()) return std::nullopt;
    return days.at(next);
  }
  return std::nullopt;
}

}  // namespace halvoren
