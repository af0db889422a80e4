// EventCheckInResult: the server's verdict on one check-in attempt ("OK", "ALREADY_CHECKED_IN",
// "NOT_REGISTERED", "UNPAID", "TARGET_AMBIGUOUS"; any other text is kept as it came) with the participant
// it concerns and, for an ambiguous attempt, the posts offered (EventCheckInTargetChoice).
//
//   EventCheckInResult r = EventCheckInResult::fromResponse(reply.data);
//   if (r.needsTargetChoice()) offer(r.targets, r.preferredTarget());
//
// Offered posts whose scope the client does not know, and session posts without a session id, are dropped.
// Value equality (targets element by element), an agreeing hash and a text form. Any thread.
#pragma once

#include "app/features/events/domain/checkin/event_check_in_target.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <cstddef>
#include <optional>

namespace halvoren {

namespace api {
struct EventCheckInResultResponse;
struct EventCheckInTargetOption;
struct EventRegisterAndCheckInResponse;
}  // namespace api

struct EventCheckInTargetChoice {
  EventCheckInScope scope = EventCheckInScope::event;
  std::optional<qint64> sessionId;
  std::optional<QString> title;
  std::optional<foundation::DateTime> startsAt;
  std::optional<foundation::DateTime> endsAt;
  std::optional<QString> locationName;
  std::optional<bool> requiresRegistration;
  std::optional<bool> registered;
  bool eligible = false;
  bool alreadyCheckedIn = false;
  std::optional<foundation::DateTime> checkedAt;
  bool preferred = false;

  EventCheckInTarget target() const { return {.scope = scope, .sessionId = sessionId, .title = title}; }
  // Eligible and not yet checked in there.
  bool selectable() const { return eligible && !alreadyCheckedIn; }

  static std::optional<EventCheckInTargetChoice> fromResponse(const api::EventCheckInTargetOption& option);
  QString toString() const;
  bool operator==(const EventCheckInTargetChoice&) const = default;
};

size_t qHash(const EventCheckInTargetChoice& value, size_t seed = 0);

struct EventCheckInResult {
  QString verdict;
  bool recorded = false;
  std::optional<foundation::DateTime> checkedAt;
  QString scope;
  std::optional<qint64> sessionId;
  std::optional<QString> sessionTitle;
  QString method;
  qint64 participantId = 0;
  std::optional<QString> displayName;
  std::optional<QString> categoryName;
  QString role;
  QString paymentStatus;
  std::optional<QString> avatarUrl;
  bool attendanceMarked = false;
  bool overCapacity = false;
  QList<EventCheckInTargetChoice> targets;

  bool isOk() const { return verdict == QStringLiteral("OK"); }
  bool isAlreadyCheckedIn() const { return verdict == QStringLiteral("ALREADY_CHECKED_IN"); }
  bool isNotRegistered() const { return verdict == QStringLiteral("NOT_REGISTERED"); }
  bool isTargetAmbiguous() const { return verdict == QStringLiteral("TARGET_AMBIGUOUS"); }
  bool isUnpaid() const { return verdict == QStringLiteral("UNPAID"); }
  bool paymentPending() const { return paymentStatus == QStringLiteral("PENDING"); }
  // Ambiguous, with at least one post that can still be chosen.
  bool needsTargetChoice() const;
  // Among the selectable posts in order: the first preferred one, else the first; none without any.
  std::optional<EventCheckInTargetChoice> preferredTarget() const;

  static EventCheckInResult fromResponse(const api::EventCheckInResultResponse& response);
  // The result of the reply, with the reply's overCapacity.
  static EventCheckInResult fromRegisterResponse(const api::EventRegisterAndCheckInResponse& response);
  QString toString() const;
  bool operator==(const EventCheckInResult&) const = default;
};

size_t qHash(const EventCheckInResult& value, size_t seed = 0);

}  // namespace halvoren
