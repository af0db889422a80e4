// PresenceRoutes: who is online on the local test backend, from its own realtime server: a user is online
// while at least one client of theirs holds a connection that completed its connect, and was last seen when
// the last of them ended. GET /presence answers for the ids asked (repeated "userIds", or one comma-separated
// list) as the asker may know it: each user's presenceVisibility says who does ("ALL" everyone, "CONTACTS"
// the people in the user's own address book, "NOBODY" no one but the user); to anyone else the user is
// offline and never seen.
//
//   PresenceRoutes presence(core, [&](qint64 user, qint64 viewer) { return visibleTo(user, viewer); });
//   presence.connectionOpened(101);                    // the realtime server's connect of one of 101's clients
//   if (auto reply = presence.route(call)) return *reply;
//   presence.lastSeenAt(101, 102);                     // what 102 may know of 101's last visit
//
// Test equipment; UI thread only; the state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>

#include <functional>
#include <optional>

namespace halvoren::testing {

class PresenceRoutes {
 public:
  // Whether `viewer` may see `userId`'s presence; the user always sees their own.
  using Visibility = std::function<bool(qint64 userId, qint64 viewer)>;

  PresenceRoutes(BackendState& state, Visibility visibleTo)
      : state_(state), visibleTo_(std::move(visibleTo)) {}

  std::optional<BackendReply> route(const BackendCall& call);

  void connectionOpened(qint64 userId);
  void connectionEnded(qint64 userId);

  // As `viewer` may know it: online now, and when the user's last connection ended (none while online, when
  // never connected, or when hidden from the viewer).
  bool online(qint64 userId, qint64 viewer) const;
  std::optional<foundation::DateTime> lastSeenAt(qint64 userId, qint64 viewer) const;

 private:
  struct Seen {
    int connections = 0;
    std::optional<foundation::DateTime> lastSeenAt;
  };
  bool visible(qint64 userId, qint64 viewer) const;
  foundation::Json presenceJson(qint64 userId, qint64 viewer) const;

  BackendState& state_;
  Visibility visibleTo_;
  QHash<qint64, Seen> seen_;
};

}  // namespace halvoren::testing
