// EventCheckInContext: what the signed-in member may do at one event's check-in: whether they volunteer,
// whether they hold the registration desk, the sessions they may check people in for (in the server's
// order) and whether they may check in everywhere. EventCheckInSessionInfo is one of those sessions.
//
//   EventCheckInContext context = co_await repository->getCheckInContext(eventId);
//   if (!context.canScan()) showNotAssigned();
//
// Built from the server's reply (an absent canScanAll is false; instants are kept as they came). Value
// equality (sessions element by element), an agreeing hash and a text form. Any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <cstddef>
#include <optional>

namespace halvoren {

namespace api {
struct EventCheckInContextResponse;
struct EventCheckInSessionRef;
}  // namespace api

struct EventCheckInSessionInfo {
  qint64 sessionId = 0;
  QString title;
  foundation::DateTime startsAt;
  foundation::DateTime endsAt;
  bool requiresRegistration = false;

  static EventCheckInSessionInfo fromResponse(const api::EventCheckInSessionRef& response);
  QString toString() const;
  bool operator==(const EventCheckInSessionInfo&) const = default;
};

size_t qHash(const EventCheckInSessionInfo& value, size_t seed = 0);

struct EventCheckInContext {
  bool volunteer = false;
  std::optional<qint64> participantId;
  bool desk = false;
  QList<EventCheckInSessionInfo> sessions;
  bool canScanAll = false;

  // Everywhere; else a volunteer with the desk or at least one session.
  bool canScan() const;
  // Whether the desk is among the posts offered.
  bool offersDesk() const { return canScanAll || desk; }
  const EventCheckInSessionInfo* sessionById(qint64 sessionId) const;

  static EventCheckInContext fromResponse(const api::EventCheckInContextResponse& response);
  QString toString() const;
  bool operator==(const EventCheckInContext&) const = default;
};

size_t qHash(const EventCheckInContext& value, size_t seed = 0);

}  // namespace halvoren
