// The next service of a church: from its weekly service slots and the church's own wall clock, which slot
// comes next and how many days away it is. The church page's visit card and the visit page's schedule both
// ask it on every rebuild; nothing is kept.
//
//   const QDateTime now = nowInChurchTimezone(*clock, showcase.timezone);
//   if (const auto next = nextServiceOccurrence(showcase.serviceSlots, now)) {
//     subtitle->setText(formatNextService(ChurchVisitStrings::of(this), *next));   // "Sunday, 18:00 · today"
//   }
//
// Wall-clock values are QDateTime in Qt::UTC used as plain calendar fields (year … second) of the church's
// clock: no zone rules apply to them, so adding a day never meets a daylight-saving jump of the device's zone.
// Pure functions; any thread that holds the catalogue.
#pragma once

#include "app/features/church/domain/church_showcase.h"

#include "app/l10n/church_visit_strings.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <chrono>
#include <optional>

namespace halvoren {

namespace foundation {
class Clock;
}

struct NextService {
  ServiceSlot slot;
  // On the church's wall clock (see above).
  QDateTime startsAt;
  // 0 today, 1 tomorrow, at most 7.
  int daysFromToday = 0;
  // The slot's place in the list it was chosen from: two equal slots are still told apart, and the earlier
  // one is the one marked.
  qsizetype slotIndex = 0;

  bool operator==(const NextService&) const = default;
};

// The wall clock of the church's zone now: a zone of the fixed-offset table (zoned_wall_clock.h) to the
// second, any other name, a blank one or none the device's own local time.
QDateTime nowInChurchTimezone(const foundation::Clock& clock, const std::optional<QString>& zone);
// The same reading for a given instant.
QDateTime churchWallClockAt(const foundation::DateTime& instant, const std::optional<QString>& zone);

// "H:M" with an hour 0-23 and a minute 0-59, each a whole decimal number ("9:5" is 09:05); anything else
// ("24:00", "10", "10:00:00", "ab:cd", "10:60") is none.
std::optional<std::chrono::seconds> parseHhMm(const QString& text);

// The first occurrence strictly after `now` of any slot with a readable start; of two at the same moment the
// earlier in the list. A slot starting at this very minute counts as next week's. None when no start reads.
std::optional<NextService> nextServiceOccurrence(const QList<ServiceSlot>& serviceSlots,
                                                 const QDateTime& now);

// The weekday's full name; 7 and any value outside 1-6 is Sunday.
QString weekdayLabel(const ChurchVisitStrings& s, int weekday);

// "<weekday>, <start as stored> · today | tomorrow | in N d."
QString formatNextService(const ChurchVisitStrings& s, const NextService& next);

}  // namespace halvoren
