// Small builders of programme records for the schedule tests: sessions on one local day by clock time,
// registrations and the member's schedule. Times are local to the zone the test sets. Tests only.
#pragma once

#include "app/features/events/domain/event_my_schedule.h"
#include "app/features/events/domain/event_schedule.h"
#include "app/features/events/domain/schedule/schedule_entries.h"

#include "foundation/time/date_time.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <ostream>

namespace halvoren {

// GoogleTest prints a ChoiceStatus through its alternatives: each says what toString says of it.
inline void PrintTo(const ChoiceChosen& value, std::ostream* os) {
  *os << toString(ChoiceStatus(value)).toStdString();
}
inline void PrintTo(const ChoiceNeedsChoice& value, std::ostream* os) {
  *os << toString(ChoiceStatus(value)).toStdString();
}
inline void PrintTo(const ChoiceOptional& value, std::ostream* os) {
  *os << toString(ChoiceStatus(value)).toStdString();
}
inline void PrintTo(const ChoiceUnavailable& value, std::ostream* os) {
  *os << toString(ChoiceStatus(value)).toStdString();
}

}  // namespace halvoren

namespace halvoren::testing {

// "10:30" on the test day (2026-03-10) or "+1 00:30" on the day after.
inline foundation::DateTime at(const QString& clock, int day = 10) {
  QString text = clock;
  if (text.startsWith(QLatin1Char('+'))) {
    day += text.mid(1, 1).toInt();
    text = text.mid(3);
  }
  const QStringList parts = text.split(QLatin1Char(':'));
  return foundation::DateTime::local(2026, 3, day, parts[0].toInt(), parts[1].toInt());
}

struct SessionRow {
  qint64 id = 0;
  QString from;
  QString to;
  bool registration = false;  // requires registration, open with seats
  int day = 10;
};

inline EventSession session(const SessionRow& row) {
  EventSession s;
  s.id = row.id;
  s.title = QStringLiteral("Session %1").arg(row.id);
  s.type = QStringLiteral("SEMINAR");
  s.startsAt = at(row.from, row.day);
  s.endsAt = at(row.to, row.day);
  s.requiresRegistration = row.registration;
  s.registrationOpen = row.registration;
  return s;
}

inline EventSessionRegistration registration(qint64 sessionId, const char* status = "REGISTERED") {
  EventSessionRegistration r;
  r.sessionId = sessionId;
  r.status = QString::fromLatin1(status);
  r.registeredAt = at(QStringLiteral("08:00"), 1);
  return r;
}

inline EventMySchedule mySchedule(QList<EventSession> sessions,
                                  QList<EventSessionRegistration> registrations) {
  EventMySchedule mine;
  mine.participantId = 5;
  mine.sessions = std::move(sessions);
  mine.registrations = std::move(registrations);
  return mine;
}

}  // namespace halvoren::testing
