// EventBadge: the member's badge for one event — who they are at the event and the QR payload the desk
// scans — built from the server's EventMyBadgeResponse (the streams are not carried).
//
//   EventBadge badge = co_await repository->getMyBadge(eventId);
//   renderQr(badge.qrPayload);
//
// Value equality over every field, a hash that agrees and the text form "EventBadge(eventId: 1, …)".
// Any thread.
#pragma once

#include <QtCore/QString>

#include <cstddef>
#include <optional>

namespace halvoren {

namespace api {
struct EventMyBadgeResponse;
}  // namespace api

struct EventBadge {
  qint64 eventId = 0;
  QString eventTitle;
  qint64 participantId = 0;
  QString qrPayload;
  std::optional<QString> displayName;
  std::optional<QString> categoryName;
  QString role;

  static EventBadge fromResponse(const api::EventMyBadgeResponse& response);
  QString toString() const;
  bool operator==(const EventBadge&) const = default;
};

size_t qHash(const EventBadge& value, size_t seed = 0);

}  // namespace halvoren
