#include "app/features/events/presentation/public_page/public_event_rules.h"

#include "app/core/utils/zoned_wall_clock.h"
#include "app/features/events/domain/schedule/session_types.h"
#include "app/l10n/events_public_strings.h"
#include "app/l10n/events_schedule_strings.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;

QList<PublicScheduleDay> groupPublicSchedule(const QList<events::PublicEventSession>& sessions,
                                             const std::optional<QString>& timezone) {
  QSet<qint64> ids;
  for (const auto& s : sessions) ids.insert(s.id);
  QList<const events::PublicEventSession*> topLevel;
  QHash<qint64, QList<events::PublicEventSession>> parts;
  for (const auto& s : sessions) {
    if (!s.parentSessionId || !ids.contains(*s.parentSessionId))
      topLevel.append(&s);
    else
      parts[*s.parentSessionId].append(s);
  }
  QList<PublicScheduleDay> days;
  for (const events::PublicEventSession* s : topLevel) {
    const QDate day = wallClockIn(s->startsAt, timezone).date();
    auto dayIt =
        std::find_if(days.begin(), days.end(), [&](const PublicScheduleDay& d) { return d.day == day; });
    if (dayIt == days.end()) {
      days.append(PublicScheduleDay{.day = day, .firstStart = s->startsAt, .tracks = {}});
      dayIt = days.end() - 1;
    }
    auto trackIt = std::find_if(dayIt->tracks.begin(), dayIt->tracks.end(),
                                [&](const PublicScheduleTrack& t) { return t.title == s->trackTitle; });
    if (trackIt == dayIt->tracks.end()) {
      dayIt->tracks.append(PublicScheduleTrack{.title = s->trackTitle, .items = {}});
      trackIt = dayIt->tracks.end() - 1;
    }
    trackIt->items.append(PublicScheduleItem{.session = *s, .parts = parts.value(s->id)});
  }
  return days;
}

QList<events::PublicEventSpeaker> resolvePublicSpeakers(const QList<qint64>& ids,
                                                        const QList<events::PublicEventSpeaker>& speakers) {
  QList<events::PublicEventSpeaker> out;
  if (ids.isEmpty()) return out;
  QHash<qint64, const events::PublicEventSpeaker*> byId;
  for (const auto& s : speakers) byId.insert(s.id, &s);
  for (qint64 id : ids) {
    if (const auto* s = byId.value(id, nullptr)) out.append(*s);
  }
  return out;
}

std::optional<QString> publicSessionTypeLabel(const EventsScheduleStrings& texts, const QString& type) {
  const QString trimmed = type.trimmed();
  if (trimmed.isEmpty() || trimmed == u"OTHER"_s) return std::nullopt;
  if (std::optional<QString> known = knownSessionTypeLabel(texts, trimmed)) return known;
  return trimmed;
}

PublicEventTimeFormat::PublicEventTimeFormat(std::optional<QString> timezone, QString localeName)
    : timezone_(std::move(timezone)), localeName_(std::move(localeName)) {}

QDateTime PublicEventTimeFormat::wall(const foundation::DateTime& instant) const {
  return wallClockIn(instant, timezone_).toQDateTime();
}

QString PublicEventTimeFormat::time(const foundation::DateTime& instant) const {
  return QLocale(localeName_).toString(wall(instant), u"HH:mm"_s);
}

QString PublicEventTimeFormat::date(const foundation::DateTime& instant) const {
  return QLocale(localeName_).toString(wall(instant).date(), u"d MMMM yyyy"_s);
}

QString PublicEventTimeFormat::dateTime(const foundation::DateTime& instant) const {
  return date(instant) + u", "_s + time(instant);
}

QString PublicEventTimeFormat::timeRange(const foundation::DateTime& start,
                                         const foundation::DateTime& end) const {
  return time(start) + u"–"_s + time(end);
}

QString PublicEventTimeFormat::eventDates(const foundation::DateTime& start,
                                          const foundation::DateTime& end) const {
  if (wallClockDayIn(start, timezone_) == wallClockDayIn(end, timezone_))
    return date(start) + u", "_s + timeRange(start, end);
  return date(start) + u" — "_s + date(end);
}

QString PublicEventTimeFormat::dayHeader(const foundation::DateTime& instant) const {
  QString text = QLocale(localeName_).toString(wall(instant).date(), u"dddd, d MMMM"_s);
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

QString PublicEventTimeFormat::dayTab(const foundation::DateTime& instant) const {
  return QLocale(localeName_).toString(wall(instant).date(), u"d MMM"_s);
}

std::optional<QString> PublicEventMediaProxy::url(const std::optional<QString>& reference,
                                                  const std::optional<QString>& variant) const {
  if (!reference) return std::nullopt;
  QString path = reference->trimmed();
  if (path.isEmpty()) return std::nullopt;
  if (path.startsWith(u"http://"_s) || path.startsWith(u"https://"_s)) return path;
  if (variant) {
    static const QRegularExpression variantSegment(u"^(original|thumb-\\d+)$"_s);
    QStringList segments = path.split(u'/');
    if (variantSegment.match(segments.last()).hasMatch()) {
      segments.last() = *variant;
      path = segments.join(u'/');
    }
  }
  QString base = base_;
  while (base.endsWith(u'/')) base.chop(1);
  return path.startsWith(u'/') ? base + path : base + u'/' + path;
}

PublicRegistrationState publicRegistrationState(const events::PublicEventRegistrationInfo& info) {
  if (info.mySubmission) return PublicRegistrationState::alreadyRegistered;
  if (info.open && info.formId) return PublicRegistrationState::open;
  return PublicRegistrationState::closed;
}

bool publicRegistrationOffersAgain(const events::PublicEventRegistrationInfo& info) {
  return info.open && info.formId.has_value();
}

QString publicRegistrationClosedNote(const events::PublicEventRegistrationInfo& info,
                                     const foundation::DateTime& now, const PublicEventTimeFormat& format,
                                     const EventsPublicStrings& strings) {
  if (!info.formId) return strings.eventsPublicRegistrationNotRun();
  if (info.opensAt && info.opensAt->isAfter(now))
    return strings.eventsPublicRegistrationOpens(format.dateTime(*info.opensAt));
  if (info.closesAt && !info.closesAt->isAfter(now))
    return strings.eventsPublicRegistrationClosedAt(format.dateTime(*info.closesAt));
  return strings.eventsPublicRegistrationClosed();
}

}  // namespace halvoren
