// CheckInAttempt: the attempt the desk shows: one in flight, the server's verdict, a removed check-in or a
// failure (the events failure's reason, message, wait and payload kind; its cause is not kept).
//
//   if (const auto* verdict = std::get_if<CheckInVerdictReceived>(&*attempt)) show(verdict->result);
//
// No attempt (std::nullopt in the controller's state) is an idle desk. Value types; any thread.
#pragma once

#include "app/features/events/domain/checkin/event_check_in_result.h"
#include "app/features/events/domain/events_exception.h"

#include <QtCore/QString>

#include <chrono>
#include <optional>
#include <variant>

namespace halvoren {

struct CheckInPending {
  bool operator==(const CheckInPending&) const = default;
};

struct CheckInVerdictReceived {
  EventCheckInResult result;
  bool operator==(const CheckInVerdictReceived&) const = default;
};

struct CheckInRevoked {
  std::optional<QString> displayName;
  bool operator==(const CheckInRevoked&) const = default;
};

struct CheckInFailed {
  EventsErrorReason reason = EventsErrorReason::unknown;
  std::optional<QString> message;
  std::optional<std::chrono::seconds> retryAfter;
  std::optional<QString> payloadKind;

  static CheckInFailed from(const EventsException& failure) {
    return {failure.reason(), failure.message(), failure.retryAfter(), failure.payloadKind()};
  }
  bool operator==(const CheckInFailed&) const = default;
};

using CheckInAttempt = std::variant<CheckInPending, CheckInVerdictReceived, CheckInRevoked, CheckInFailed>;

}  // namespace halvoren
