// GroupsDirectoryRoutes: the catalogue of small groups on the local test backend: the cards of the active
// workspace's listed groups page by page (district, metro station and position filters), one group's card,
// a message to a group's leaders, and a church's public groups by its slug.
//
//   GroupsDirectoryRoutes directory(groups);
//   if (auto reply = directory.publicRoute(request, callerId)) return *reply;   // before the token check
//   if (auto reply = directory.route(call)) return *reply;
//
// A message to the leaders goes into a chat the sender shares with them: the personal chat with a group's
// only leader (reused when it exists), or one chat per sender and group with all its leaders; it is posted
// there as the sender's message, so the leaders' clients see it at once. Refusals: USER.NO_WORKSPACE,
// GROUP.MODULE_DISABLED, GROUP.NOT_IN_DIRECTORY (404), GROUP.NO_LEADER, GROUP.SELF_LEADER, 400 for a message
// under 10 characters, CONTACT_LEADER.RATE_LIMIT (429) after `contactLimit` messages to one group within an
// hour, and for the public list WORKSPACE.NOT_FOUND and WORKSPACE.NOT_PUBLIC. Test equipment; UI thread
// only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/groups_store.h"

#include <optional>

namespace halvoren::testing {

class GroupsDirectoryRoutes {
 public:
  static constexpr int pageLimit = 100;
  static constexpr int contactLimit = 5;

  explicit GroupsDirectoryRoutes(GroupsStore& store) : store_(store), state_(store.state()) {}

  // The routes that need no token; `callerId` is the signed-in user when a live token came, else 0.
  std::optional<BackendReply> publicRoute(const BackendRequest& request, qint64 callerId);
  std::optional<BackendReply> route(const BackendCall& call);

 private:
  BackendReply list(const BackendCall& call);
  BackendReply card(const BackendCall& call, qint64 groupId);
  BackendReply contactLeader(const BackendCall& call, qint64 groupId);
  BackendReply publicList(const BackendCall& call, const QString& slug);
  // One page of cards of the groups that pass `keep`, filtered and paged by the call's query.
  BackendReply cards(const BackendCall& call, const std::function<bool(const BackendGroup&)>& keep);

  GroupsStore& store_;
  BackendState& state_;
  // (sender, group) → the times of the sender's messages to the group's leaders
  QHash<std::pair<qint64, qint64>, QList<foundation::DateTime>> sent_;
};

}  // namespace halvoren::testing
