// EventCheckInCandidate: a participant the desk's search by name found, with their check-in at the searched
// post (absent when not checked in) and, for a session, whether they are registered for it.
//
//   QList<EventCheckInCandidate> found = co_await repository->searchCheckInCandidates(...);
//
// Value equality, an agreeing hash and a text form. Any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <cstddef>
#include <optional>

namespace halvoren {

namespace api {
struct EventCheckInCandidateResponse;
}  // namespace api

struct EventCheckInCandidate {
  qint64 participantId = 0;
  std::optional<QString> displayName;
  std::optional<QString> categoryName;
  QString role;
  QString paymentStatus;
  std::optional<QString> avatarUrl;
  std::optional<foundation::DateTime> checkedAt;
  std::optional<bool> registeredForSession;

  static EventCheckInCandidate fromResponse(const api::EventCheckInCandidateResponse& response);
  QString toString() const;
  bool operator==(const EventCheckInCandidate&) const = default;
};

size_t qHash(const EventCheckInCandidate& value, size_t seed = 0);

}  // namespace halvoren
