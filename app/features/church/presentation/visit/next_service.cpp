#include "app/features/church/presentation/visit/next_service.h"

#include "app/core/utils/zoned_wall_clock.h"

#include "foundation/async/clock.h"

#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;

QDateTime churchWallClockAt(const foundation::DateTime& instant, const std::optional<QString>& zone) {
  const foundation::DateTime shown = wallClockIn(instant, zone);
  return QDateTime(shown.date(), QTime(shown.hour(), shown.minute(), shown.second(), shown.millisecond()),
                   Qt::UTC);
}

QDateTime nowInChurchTimezone(const foundation::Clock& clock, const std::optional<QString>& zone) {
  return churchWallClockAt(clock.now(), zone);
}

std::optional<std::chrono::seconds> parseHhMm(const QString& text) {
  const QStringList parts = text.split(u':');
  if (parts.size() != 2) return std::nullopt;
  bool hourOk = false;
  bool minuteOk = false;
  const int hour = parts[0].toInt(&hourOk, 10);
  const int minute = parts[1].toInt(&minuteOk, 10);
  if (!hourOk || !minuteOk || hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
  return std::chrono::seconds(hour * 3600 + minute * 60);
}

std::optional<NextService> nextServiceOccurrence(const QList<ServiceSlot>& serviceSlots,
                                                 const QDateTime& now) {
  const QDate today = now.date();
  const int weekdayNow = today.dayOfWeek();
  std::optional<NextService> best;
  for (qsizetype i = 0; i < serviceSlots.size(); ++i) {
    const ServiceSlot& slot = serviceSlots[i];
    const auto start = parseHhMm(slot.start);
    if (!start) continue;
    const int offset = ((slot.weekday - weekdayNow) % 7 + 7) % 7;
    QDateTime candidate = QDateTime(today.addDays(offset), QTime(0, 0), Qt::UTC).addSecs(start->count());
    if (candidate <= now) candidate = candidate.addDays(7);
    if (best && candidate >= best->startsAt) continue;
    best = NextService{.slot = slot,
                       .startsAt = candidate,
                       .daysFromToday = int(today.daysTo(candidate.date())),
                       .slotIndex = i};
  }
  return best;
}

QString weekdayLabel(const ChurchVisitStrings& s, int weekday) {
  switch (weekday) {
    case 1:
      return s.churchVisitWeekdayMonday();
    case 2:
      return s.churchVisitWeekdayTuesday();
    case 3:
      return s.churchVisitWeekdayWednesday();
    case 4:
      return s.churchVisitWeekdayThursday();
    case 5:
      return s.churchVisitWeekdayFriday();
    case 6:
      return s.churchVisitWeekdaySaturday();
    default:
      return s.churchVisitWeekdaySunday();
  }
}

QString formatNextService(const ChurchVisitStrings& s, const NextService& next) {
  QString when;
  if (next.daysFromToday == 0) {
    when = s.churchVisitToday();
  } else if (next.daysFromToday == 1) {
    when = s.churchVisitTomorrow();
  } else {
    when = s.churchVisitInDays(next.daysFromToday);
  }
  return weekdayLabel(s, next.slot.weekday) + u", "_s + next.slot.start + u" \u00B7 "_s + when;
}

}  // namespace halvoren
