// MinistriesStore: the ministries of the local test backend: each ministry's place in its workspace's tree
// (its parent) and whether it spans churches, beside what every team has (people, pins, whether the directory
// lists it and the bound chats: TeamStore); with the JSON forms the ministry routes answer with.
//
//   MinistriesStore ministries(core, chats, members);
//   BackendMinistry* m = ministries.find(3);
//   Json reply = ministries.ministryJson(*m, call.userId(), call.workspaceId());   // MinistryResponse
//
// "ministry:ministry:manage" makes the viewer an ADMIN of every ministry of the workspace it is involved in;
// "ministry:member:manage" lets leaders and responsibles change the roster. Test equipment; UI thread only;
// the state, chats and member routes outlive it.
#pragma once

#include "tests/support/backend/team_store.h"

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <functional>
#include <map>
#include <optional>

namespace halvoren::testing {

struct BackendMinistry : BackendTeam {
  std::optional<qint64> parentId;
  bool attendanceEnabled = false;
  bool isCrossChurch = false;
};

class MinistriesStore : public TeamStore {
 public:
  // How deep the tree may grow: a root is level 1.
  static constexpr int maxDepth = 5;

  MinistriesStore(BackendState& state, ChatStore& chats, WorkspaceMemberRoutes& members)
      : TeamStore(state, chats, members, QStringLiteral("ministry:ministry:manage")) {}

  std::map<qint64, BackendMinistry> ministries;
  // Workspaces whose ministries module is off: every ministry route answers MINISTRY.MODULE_DISABLED there.
  QSet<qint64> disabledWorkspaces;
  qint64 nextMinistryId = 1;

  BackendMinistry* find(qint64 ministryId);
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

  foundation::Json ministryJson(const BackendMinistry& ministry, qint64 viewer, qint64 workspaceId) const;
  foundation::Json memberJson(const BackendMinistry& ministry, qint64 userId) const;
  foundation::Json chatLinkJson(const BackendMinistry& ministry, const BackendTeamChat& link,
                                qint64 viewer) const;
  foundation::Json cardJson(const BackendMinistry& ministry, qint64 viewer, qint64 workspaceId) const;

  // Every ministry as tests look at it: parent, archived, people, pins and chat links with their chats.
  foundation::Json inspect() const;
};

}  // namespace halvoren::testing
