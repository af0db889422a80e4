// EventSession: one item of an event's programme, built from the server's EventSessionResponse. A session
// may have parts, which are sessions themselves (a part names its parent in parentSessionId); parts nest as
// received. Absent server fields take their defaults: audience "ALL", empty id lists and parts, and no for
// the registration and materials flags.
//
//   EventSession session = EventSession::fromResponse(reply);
//   if (session.isRegisterable()) offerSignUp(session);
//
// Instants stay as the reply gave them. Value equality over every field (lists element by element, parts by
// their own equality), a hash that agrees, and the text form "EventSession(id: 1, parentSessionId: null, …)".
// Any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <cstddef>
#include <optional>

namespace halvoren {

namespace api {
struct EventSessionResponse;
}  // namespace api

struct EventSession {
  qint64 id = 0;
  std::optional<qint64> parentSessionId;
  std::optional<qint64> trackId;
  std::optional<qint64> locationId;
  std::optional<qint64> effectiveLocationId;  // the hall the client shows
  QString type;                               // "PLENARY", "SEMINAR", …
  QString audience = QStringLiteral("ALL");
  QString title;
  std::optional<QString> description;
  foundation::DateTime startsAt;
  foundation::DateTime endsAt;
  QList<qint64> speakerIds;
  QList<qint64> hostSpeakerIds;
  QList<EventSession> parts;
  bool requiresRegistration = false;
  std::optional<qint64> capacity;
  std::optional<qint64> seatsTaken;
  std::optional<qint64> seatsLeft;
  std::optional<foundation::DateTime> registrationOpensAt;
  std::optional<foundation::DateTime> registrationClosesAt;
  bool registrationOpen = false;
  bool hasMaterials = false;
  std::optional<QString> streamUrl;
  std::optional<QString> streamVisibility;

  // Audience "TEAM".
  bool isTeamOnly() const;
  // A stream URL that is not blank.
  bool hasStreamLink() const;
  // Takes sign-ups of its own: requires registration and is not a part of another session.
  bool isRegisterable() const { return requiresRegistration && !parentSessionId; }

  static EventSession fromResponse(const api::EventSessionResponse& response);
  QString toString() const;
  bool operator==(const EventSession&) const;
};

size_t qHash(const EventSession& value, size_t seed = 0);

}  // namespace halvoren
