// The rules of an event's public page that need no screen: its clock (every time on the event's own wall
// clock), the grouping of the programme into days and tracks, the speakers of a session, a session's type
// label, the media addresses and the registration block's state.
//
//   const PublicEventTimeFormat format(event.timezone, u"ru"_s);
//   format.eventDates(event.startsAt, event.endsAt);                // "10 июня 2026, 10:00–12:00"
//   QList<PublicScheduleDay> days = groupPublicSchedule(event.sessions, event.timezone);
//   PublicEventMediaProxy(base).url(speaker.photoUrl, u"thumb-240"_s);
//
// Pure; UI thread (the formats are built per call).
#pragma once

#include "app/features/events/data/public_event_repository.h"
#include "app/l10n/events_schedule_strings.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

class EventsPublicStrings;

struct PublicScheduleItem {
  events::PublicEventSession session;
  QList<events::PublicEventSession> parts;
  bool operator==(const PublicScheduleItem&) const = default;
};

struct PublicScheduleTrack {
  std::optional<QString> title;  // none: the sessions without a track
  QList<PublicScheduleItem> items;
  bool operator==(const PublicScheduleTrack&) const = default;
};

struct PublicScheduleDay {
  QDate day;                        // on the event's wall clock
  foundation::DateTime firstStart;  // of the first session placed on the day
  QList<PublicScheduleTrack> tracks;
  bool operator==(const PublicScheduleDay&) const = default;
};

// Days, tracks and items in the order of the reply; a part whose parent is missing is a session of its own.
QList<PublicScheduleDay> groupPublicSchedule(const QList<events::PublicEventSession>& sessions,
                                             const std::optional<QString>& timezone);

// The speakers of `ids` in that order; ids without a speaker are skipped.
QList<events::PublicEventSpeaker> resolvePublicSpeakers(const QList<qint64>& ids,
                                                        const QList<events::PublicEventSpeaker>& speakers);

// None for a blank type or "OTHER"; a known type's label; any other type as written (trimmed).
std::optional<QString> publicSessionTypeLabel(const EventsScheduleStrings& texts, const QString& type);

class PublicEventTimeFormat {
 public:
  PublicEventTimeFormat(std::optional<QString> timezone, QString localeName);

  QString time(const foundation::DateTime& instant) const;
  QString date(const foundation::DateTime& instant) const;
  QString dateTime(const foundation::DateTime& instant) const;
  QString timeRange(const foundation::DateTime& start, const foundation::DateTime& end) const;
  QString eventDates(const foundation::DateTime& start, const foundation::DateTime& end) const;
  QString dayHeader(const foundation::DateTime& instant) const;
  QString dayTab(const foundation::DateTime& instant) const;
  const std::optional<QString>& timezone() const { return timezone_; }

 private:
  QDateTime wall(const foundation::DateTime& instant) const;
  std::optional<QString> timezone_;
  QString localeName_;
};

class PublicEventMediaProxy {
 public:
  explicit PublicEventMediaProxy(QString restBaseUrl) : base_(std::move(restBaseUrl)) {}
  // An absolute address of a media reference, with its size variant replaced when asked; none for blanks.
  std::optional<QString> url(const std::optional<QString>& reference,
                             const std::optional<QString>& variant = std::nullopt) const;

 private:
  QString base_;
};

enum class PublicRegistrationState { alreadyRegistered, open, closed };
PublicRegistrationState publicRegistrationState(const events::PublicEventRegistrationInfo& info);
// Registering again is offered only while registration is open with a form.
bool publicRegistrationOffersAgain(const events::PublicEventRegistrationInfo& info);
// The closed block's text against `now`.
QString publicRegistrationClosedNote(const events::PublicEventRegistrationInfo& info,
                                     const foundation::DateTime& now, const PublicEventTimeFormat& format,
                                     const EventsPublicStrings& strings);

}  // namespace halvoren
