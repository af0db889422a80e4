#include "app/features/events/domain/schedule/schedule_texts.h"

#include "app/l10n/events_schedule_strings.h"
#include "app/l10n/skeleton_date_format.h"

#include <QtCore/QHash>

namespace halvoren {

namespace {

// Building a skeleton's pattern is the costly part; the programme formats many times per minute tick.
const SkeletonDateFormat& hourMinute(const QString& localeName) {
  static QHash<QString, SkeletonDateFormat> formats;
  auto it = formats.find(localeName);
  if (it == formats.end())
    it = formats.insert(localeName, SkeletonDateFormat(QStringLiteral("Hm"), localeName));
  return *it;
}

QString range(const foundation::DateTime& start, const foundation::DateTime& end, const QString& localeName) {
  return scheduleClockTime(start, localeName) + QChar(0x2013) + scheduleClockTime(end, localeName);
}

constexpr char32_t kMaterialsGlyph = 0xE39A;
constexpr char32_t kStreamGlyph = 0xE0F2;

}  // namespace

QString scheduleClockTime(const foundation::DateTime& instant, const QString& localeName) {
  const foundation::DateTime local = instant.toLocal();
  return hourMinute(localeName).format(QDateTime(local.date(), QTime(local.hour(), local.minute())));
}

QString sessionTimeRange(const EventSession& session, const QString& localeName) {
  return range(session.startsAt, session.endsAt, localeName);
}

QString scheduleEntryTimeRange(const ScheduleEntry& entry, const QString& localeName) {
  return range(entry.start(), entry.end(), localeName);
}

std::optional<QString> sessionSeatsLine(const EventsScheduleStrings& texts, const EventSession& session) {
  if (!session.capacity) return texts.eventSessionNoSeatLimit();
  if (!session.seatsLeft) return std::nullopt;
  return texts.eventSessionSeatsLeft(*session.seatsLeft);
}

QList<ScheduleMetaMark> scheduleMetaMarks(const QString& keyPrefix, const EventSession& session) {
  QList<ScheduleMetaMark> marks;
  const QString id = QString::number(session.id);
  if (session.hasMaterials) marks.append({kMaterialsGlyph, keyPrefix + QStringLiteral("-materials-") + id});
  if (session.hasStreamLink()) marks.append({kStreamGlyph, keyPrefix + QStringLiteral("-stream-") + id});
  return marks;
}

}  // namespace halvoren
