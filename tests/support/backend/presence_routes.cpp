#include "tests/support/backend/presence_routes.h"

namespace halvoren::testing {

using foundation::Json;

std::optional<BackendReply> PresenceRoutes::route(const BackendCall& call) {
  if (!call.match("GET", "presence")) return std::nullopt;
  Json presences = Json::array();
  for (const QString& value : call.queryAll(QStringLiteral("userIds"))) {
    for (const QString& part : value.split(u',', Qt::SkipEmptyParts)) {
      bool isNumber = false;
      const qint64 id = part.trimmed().toLongLong(&isNumber);
      if (!isNumber || !state_.userById(id)) continue;
      presences.push_back(presenceJson(id, call.userId()));
    }
  }
  return state_.ok(Json{{"presences", presences}});
}

void PresenceRoutes::connectionOpened(qint64 userId) { ++seen_[userId].connections; }

void PresenceRoutes::connectionEnded(qint64 userId) {
  auto it = seen_.find(userId);
  if (it == seen_.end() || it->connections == 0) return;
  if (--it->connections == 0) it->lastSeenAt = state_.clock.now();
}

bool PresenceRoutes::visible(qint64 userId, qint64 viewer) const {
  return userId == viewer || (visibleTo_ && visibleTo_(userId, viewer));
}

bool PresenceRoutes::online(qint64 userId, qint64 viewer) const {
  return visible(userId, viewer) && seen_.value(userId).connections > 0;
}

std::optional<foundation::DateTime> PresenceRoutes::lastSeenAt(qint64 userId, qint64 viewer) const {
  if (!visible(userId, viewer)) return std::nullopt;
  const Seen seen = seen_.value(userId);
  if (seen.connections > 0) return std::nullopt;
  return seen.lastSeenAt;
}

Json PresenceRoutes::presenceJson(qint64 userId, qint64 viewer) const {
  // Someone online is seen now; the key is always written, null when nothing may be said.
  const bool isOnline = online(userId, viewer);
  std::optional<foundation::DateTime> seen =
      isOnline ? std::optional(state_.clock.now()) : lastSeenAt(userId, viewer);
  return Json{
      {"userId", userId}, {"online", isOnline}, {"lastSeenAt", seen ? wireTime(*seen) : Json(nullptr)}};
}

}  // namespace halvoren::testing
