// MinistriesStore: the ministries of the local test backend: each ministry's place in its workspace's tree
// (its parent), leaders, responsibles, members and pins, whether the directory lists it, and the chats bound
// to it (real chats of the chat store, so that a message can be written in them); with the JSON forms the
// ministry routes answer with.
//
//   MinistriesStore ministries(core, chats, members);
//   BackendMinistry* m = ministries.find(3);
//   Json reply = ministries.ministryJson(*m, call.userId(), call.workspaceId());   // MinistryResponse
//
// A chat link made at run time stays without its chat for `notReadyReads` reads of the ministry's chats, as a
// server that makes the chat in the background would; then the chat is created with the ministry's members
// (the first leader owns it, the other leaders administer it). "ministry:ministry:manage" makes the viewer an
// ADMIN of every ministry of the workspace it is involved in; "ministry:member:manage" lets leaders and
// responsibles change the roster. Test equipment; UI thread only; the state, chats and member routes outlive it.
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
#include <map>
#include <optional>

namespace halvoren::testing {

struct BackendMinistryChat {
  qint64 id = 0;  // the link's id
  std::optional<qint64> chatId;
  QString title;
  bool isDefault = false;
  foundation::DateTime createdAt;
  int notReadyReads = 0;
  QList<qint64> participants;  // the ministry's members when empty
};

struct BackendMinistry {
  qint64 id = 0;
  qint64 workspaceId = 0;
  QString name;
  std::optional<QString> description;
  std::optional<qint64> parentId;
  bool attendanceEnabled = false;
  bool isCrossChurch = false;
  bool listedInDirectory = true;
  foundation::DateTime createdAt;
  std::optional<foundation::DateTime> archivedAt;
  QList<qint64> leaderUserIds;
  QList<qint64> responsibleUserIds;
  QList<qint64> memberUserIds;  // leaders included
  QSet<qint64> pinnedBy;
  QList<BackendMinistryChat> chats;
};

class MinistriesStore {
 public:
  static constexpr int notReadyReads = 2;
  // How deep the tree may grow: a root is level 1.
  static constexpr int maxDepth = 5;

  MinistriesStore(BackendState& state, ChatStore& chats, WorkspaceMemberRoutes& members)
      : state_(state), chats_(chats), members_(members) {}

  BackendState& state() { return state_; }
  ChatStore& chats() { return chats_; }

  std::map<qint64, BackendMinistry> ministries;
  // Workspaces whose ministries module is off: every ministry route answers MINISTRY.MODULE_DISABLED there.
  QSet<qint64> disabledWorkspaces;
  // (ministry, sender) → the chat that carries the sender's messages to the ministry's leaders
  QHash<std::pair<qint64, qint64>, qint64> leaderChats;
  IdempotentReplies idempotent;
  qint64 nextMinistryId = 1;
  qint64 nextLinkId = 1;

  BackendMinistry* find(qint64 ministryId);
  // A change sent again with the Idempotency-Key of an earlier one gets the first reply and changes nothing.
  BackendReply once(const BackendCall& call, const std::function<BackendReply()>& change);
  bool isManager(qint64 userId, qint64 workspaceId) const;
  bool managesMembers(qint64 userId, qint64 workspaceId) const;
  // The user belongs to the ministry: a member, leader or responsible of it.
  static bool involves(const BackendMinistry& ministry, qint64 userId);
  // A ministry of the workspace that the user is involved in (archived ones too: the list carries them).
  bool sees(const BackendMinistry& ministry, qint64 userId, qint64 workspaceId) const;
  // Leaders, responsibles and managers change a ministry.
  bool edits(const BackendMinistry& ministry, qint64 userId, qint64 workspaceId) const;
  QString viewerRole(const BackendMinistry& ministry, qint64 userId, qint64 workspaceId) const;
  // 1 for a root; a parent chain that loops counts as too deep.
  int levelOf(const BackendMinistry& ministry) const;
  // Whether `ancestorId` is `ministry` itself or above it.
  bool isAtOrBelow(const BackendMinistry& ministry, qint64 ancestorId) const;
  // The deepest level below `ministry` (its own level when it has no children).
  int deepestLevelUnder(const BackendMinistry& ministry) const;

  QList<qint64> addMembers(BackendMinistry& ministry, const QList<qint64>& userIds);
  void removeMember(BackendMinistry& ministry, qint64 userId);
  void readChats(BackendMinistry& ministry);
  void makeChat(BackendMinistry& ministry, BackendMinistryChat& link);
  // The chat that carries `senderId`'s messages to the ministry's leaders, made (and announced) when needed.
  BackendChat& leaderChat(const BackendMinistry& ministry, qint64 senderId);

  foundation::Json ministryJson(const BackendMinistry& ministry, qint64 viewer, qint64 workspaceId) const;
  foundation::Json personJson(qint64 userId) const;  // GroupPersonSummary
  foundation::Json memberJson(const BackendMinistry& ministry, qint64 userId) const;
  foundation::Json chatLinkJson(const BackendMinistry& ministry, const BackendMinistryChat& link,
                                qint64 viewer) const;
  foundation::Json cardJson(const BackendMinistry& ministry, qint64 viewer, qint64 workspaceId) const;

  // Every ministry as tests look at it: parent, archived, people, pins and chat links with their chats.
  foundation::Json inspect() const;

 private:
  BackendState& state_;
  ChatStore& chats_;
  WorkspaceMemberRoutes& members_;
};

}  // namespace halvoren::testing
