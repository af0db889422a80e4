// How the event page moves between the days of its programme:
// - daySwipeStep: a horizontal drag on the programme steps one day when it moved at least 56 px, or ended
//   at least 240 px/s fast; to the left it goes to the next day (+1), to the right to the previous one (−1);
// - shownScheduleDay: the chosen day while it is one of the days, else the default day (the first on or
//   after today, else the last);
// - steppedScheduleDay: the day one step from the shown one, none past the first or last day.
//
//   if (std::optional<int> step = daySwipeStep(dragDx, velocity)) onStep(*step);
//   std::optional<ScheduleDay> next = steppedScheduleDay(days, shown->date, +1);
//
// Distances in logical pixels, velocities in logical pixels per second along the drag. Pure; any thread.
#pragma once

#include "app/features/events/domain/schedule/event_schedule_days.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

inline constexpr double kDaySwipeDistance = 56;
inline constexpr double kDaySwipeVelocity = 240;

std::optional<int> daySwipeStep(double dragDx, double velocity);

std::optional<ScheduleDay> shownScheduleDay(const QList<ScheduleDay>& days,
                                            const std::optional<foundation::DateTime>& chosen,
                                            const foundation::DateTime& now);

std::optional<ScheduleDay> steppedScheduleDay(const QList<ScheduleDay>& days,
                                              const foundation::DateTime& shown, int step);

}  // namespace halvoren
