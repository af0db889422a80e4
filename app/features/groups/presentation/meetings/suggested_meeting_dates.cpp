#include "app/features/groups/presentation/meetings/suggested_meeting_dates.h"

namespace halvoren {

QList<QDate> suggestedMeetingDates(std::optional<qint64> dayOfWeek, QDate today) {
  if (!dayOfWeek || *dayOfWeek < 1 || *dayOfWeek > 7) return {today};
  const int back = static_cast<int>((today.dayOfWeek() - *dayOfWeek + 7) % 7);
  const QDate last = today.addDays(-back);
  return {last, last.addDays(-7), last.addDays(-14), last.addDays(-21)};
}

}  // namespace halvoren
