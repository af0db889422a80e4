// GroupsGuestRoutes: a join request to a group on a church's public page, on the local test backend. The
// signed-in sender's message goes to the group's leaders in a chat the sender shares with them (the
// personal chat with an only leader, else one chat with all of them), and a sender who had no place in the
// church becomes its guest; the consents sent are checked against the church's current join documents.
//
//   GroupsGuestRoutes guests(groups, joins);
//   if (auto reply = guests.publicRoute(request, callerId)) return *reply;   // before the token check
//
// Refusals, in the order they are checked: 401 AUTH.UNAUTHORIZED (no signed-in sender), 404
// WORKSPACE.NOT_FOUND, 403 WORKSPACE.NOT_PUBLIC, 404 GROUP.NOT_FOUND (not on the church's public page), 400
// REQUEST.INVALID (a message outside 10 to 2000 characters once trimmed), 409 GROUP.NO_LEADER, 409
// GROUP.SELF_LEADER, 409 GROUP.ALREADY_MEMBER, 429 GROUP_JOIN_REQUEST.RATE_LIMIT with payload kind "pair"
// and Retry-After 30 (the sender asked this group before: the chat with its leaders is there already), 429
// of kind "caller" with Retry-After 3600 (more than `callerLimit` requests within an hour), 409
// CONSENT.STALE_VERSION and 409 CONSENT.SET_INCOMPLETE. A request sent again with the Idempotency-Key of one
// that went through gets its first reply and sends nothing. Test equipment; UI thread only; the store and the
// join routes outlive it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/groups_store.h"
#include "tests/support/backend/join_routes.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <optional>

namespace halvoren::testing {

class GroupsGuestRoutes {
 public:
  static constexpr int callerLimit = 10;
  static constexpr int pairRetrySeconds = 30;
  static constexpr int callerRetrySeconds = 3600;

  GroupsGuestRoutes(GroupsStore& store, JoinRoutes& joins)
      : store_(store), state_(store.state()), joins_(joins) {}

  // `callerId` is the signed-in user when a live token came, else 0.
  std::optional<BackendReply> publicRoute(const BackendRequest& request, qint64 callerId);
  // Every request taken, oldest first: {userId, groupId, chatId, message}.
  foundation::Json inspect() const { return taken_; }

 private:
  BackendReply requestJoin(const BackendCall& call, const QString& slug, qint64 groupId);
  BackendReply rateLimited(const QString& kind, int retryAfterSeconds, const QString& message);

  GroupsStore& store_;
  BackendState& state_;
  JoinRoutes& joins_;
  // (sender, group) of every request taken
  QSet<std::pair<qint64, qint64>> asked_;
  // sender → the times of their requests
  QHash<qint64, QList<foundation::DateTime>> sent_;
  foundation::Json taken_ = foundation::Json::array();
};

}  // namespace halvoren::testing
