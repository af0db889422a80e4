// TeamStore: what the groups and the ministries stores of the local test backend keep and do alike, so that a
// fix to a team's roster, its chats or their JSON lands in both: the people of a team (leaders, responsibles,
// members, pins), the chats bound to it (real chats of the chat store, made after a few reads as a server that
// makes them in the background would), the chat that carries a sender's messages to the team's leaders, the
// replies kept per Idempotency-Key, and the JSON pieces both families' replies hold.
//
//   class GroupsStore : public TeamStore { … };      // a family's store adds its own records and JSON
//   store.addMembers(group, {7, 8});                 // into the team and its ready chats
//   store.readChats(group);                          // a chat still being made gets a step nearer
//   out["leaders"] = store.peopleJson(group.leaderUserIds);
//
// Viewer roles follow the workspace permissions: the family's manage permission makes the viewer a manager.
// Test equipment; UI thread only; the state, chats and member routes outlive it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"
#include "tests/support/backend/chat_store.h"
#include "tests/support/backend/idempotent_replies.h"
#include "tests/support/backend/workspace_member_routes.h"

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <functional>
#include <optional>

namespace halvoren::testing {

// A chat bound to a team.
struct BackendTeamChat {
  qint64 id = 0;  // the link's id
  std::optional<qint64> chatId;
  QString title;
  bool isDefault = false;
  foundation::DateTime createdAt;
  // Reads of the team's chats still answered without the chat.
  int notReadyReads = 0;
  // Who the chat is made with once it is ready (the team's members when empty).
  QList<qint64> participants;
};

// What a group and a ministry both are; each family's record adds its own fields.
struct BackendTeam {
  qint64 id = 0;
  qint64 workspaceId = 0;
  QString name;
  std::optional<QString> description;
  bool listedInDirectory = true;
  foundation::DateTime createdAt;
  std::optional<foundation::DateTime> archivedAt;
  QList<qint64> leaderUserIds;
  QList<qint64> responsibleUserIds;
  QList<qint64> memberUserIds;  // leaders included
  // When each member joined (a group's attendance and roster read it).
  QHash<qint64, foundation::DateTime> joinedAt;
  QSet<qint64> pinnedBy;
  QList<BackendTeamChat> chats;
};

class TeamStore {
 public:
  static constexpr int notReadyReads = 2;

  // `managePermission` is the permission code that makes a user a manager of every team of the workspace.
  TeamStore(BackendState& state, ChatStore& chats, WorkspaceMemberRoutes& members, QString managePermission)
      : state_(state), chats_(chats), members_(members), managePermission_(std::move(managePermission)) {}

  BackendState& state() { return state_; }
  ChatStore& chats() { return chats_; }

  // (team, sender) → the chat that carries the sender's messages to the team's leaders
  QHash<std::pair<qint64, qint64>, qint64> leaderChats;
  IdempotentReplies idempotent;
  qint64 nextLinkId = 1;

  // A change sent again with the Idempotency-Key of an earlier one gets the first reply and changes
  // nothing; `change` runs only for a new key (or none), and a success is kept under the key.
  BackendReply once(const BackendCall& call, const std::function<BackendReply()>& change);
  QStringList permissions(qint64 userId, qint64 workspaceId) const {
    return members_.permissionsOf(userId, workspaceId);
  }
  bool isManager(qint64 userId, qint64 workspaceId) const;
  // Whether the user leads the team, answers for it or manages the workspace's teams.
  bool leadsOrManages(const BackendTeam& team, qint64 userId, qint64 workspaceId) const;
  // ADMIN for a manager, else RESPONSIBLE or LEADER by the user's place in the team; none for the others.
  std::optional<QString> leadingRole(const BackendTeam& team, qint64 userId, qint64 workspaceId) const;

  // Adds people to the team and to its ready chats; returns those who were not in it yet.
  QList<qint64> addMembers(BackendTeam& team, const QList<qint64>& userIds);
  void removeMember(BackendTeam& team, qint64 userId);
  // Brings every link that waits for its chat one read nearer, making the chat of those whose wait is over.
  void readChats(BackendTeam& team);
  // Makes the chat of a link now, with the team's members or the link's participants (leaders as admins).
  void makeChat(BackendTeam& team, BackendTeamChat& link);
  // The chat that carries `senderId`'s messages to the team's leaders, made (and announced to its members)
  // when there is none: one chat per sender and team, the sender with every other leader as its admins.
  BackendChat& leaderChat(const BackendTeam& team, qint64 senderId);

  // --- JSON pieces as the wire models have them ----------------------------------------------------------
  static foundation::Json idList(const QList<qint64>& ids);
  foundation::Json personJson(qint64 userId) const;  // GroupPersonSummary
  foundation::Json peopleJson(const QList<qint64>& userIds) const;
  // A leader on a team's card: the id, the first name (empty when unknown), the last name and the picture.
  foundation::Json cardLeaderJson(qint64 userId) const;
  // "leaderUserIds", "responsibleUserIds", "leaders" and "responsibles" of a team's reply.
  void putPeople(foundation::Json& out, const BackendTeam& team) const;
  // "isPinned" (for the viewer) and "memberCount".
  static void putViewerCounts(foundation::Json& out, const BackendTeam& team, qint64 viewer);
  // "isLeader", "origin" and "membershipStatus" of a team's member.
  void putMembership(foundation::Json& out, const BackendTeam& team, qint64 userId) const;
  // What every chat link's reply starts with: its id, the team's id under `teamKey`, the chat, title,
  // default flag and creation time.
  static foundation::Json chatLinkHead(const BackendTeam& team, const BackendTeamChat& link,
                                       const char* teamKey);

 protected:
  BackendState& state_;
  ChatStore& chats_;
  WorkspaceMemberRoutes& members_;

 private:
  QString managePermission_;
};

}  // namespace halvoren::testing
