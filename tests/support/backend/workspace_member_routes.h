// WorkspaceMemberRoutes: the member directory of each workspace on the local test backend — the members of
// the caller's active workspace page by page (search, status filter), the workspace's roles, a member's
// roles and membership status changed by those allowed to, and the caller's own permissions there.
//
//   WorkspaceMemberRoutes members(core);
//   members.addRole({.workspaceId = 1, .id = 13, .name = u"Member"_s, .system = true});
//   if (auto reply = members.route(call)) return *reply;
//
// Who is in which workspace lives in BackendState::memberships; this keeps what the directory adds to each
// membership (base and additional roles, title, dates). A membership without such details (one added by
// another route, a join) reads as its status's system role. Permissions are the union of the base and
// additional roles' codes. Test equipment; UI thread only; the state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren::testing {

struct BackendRole {
  qint64 workspaceId = 0;
  qint64 id = 0;
  QString name;
  bool system = false;
  QStringList permissions;
};

struct BackendMemberDetails {
  qint64 roleId = 0;
  QList<qint64> additionalRoleIds;
  std::optional<QString> displayTitle;
  foundation::DateTime joinedAt;
  std::optional<foundation::DateTime> memberSince;
};

// What the permissions reply lists of a server module for a workspace ("TASKS" → "MEMBERS").
struct BackendModuleAccess {
  qint64 workspaceId = 0;
  QString module;
  QString access;
};

class WorkspaceMemberRoutes {
 public:
  explicit WorkspaceMemberRoutes(BackendState& state) : state_(state) {}

  void addRole(BackendRole role) { roles_.append(std::move(role)); }
  void setDetails(qint64 workspaceId, qint64 userId, BackendMemberDetails details);
  void addModule(BackendModuleAccess module) { modules_.append(std::move(module)); }
  // Gives a member one more role on top of those they have; nothing for someone outside the workspace.
  void grantRole(qint64 workspaceId, qint64 userId, qint64 roleId);

  std::optional<BackendReply> route(const BackendCall& call);

  // The caller's permission codes in a workspace (empty for no membership).
  QStringList permissionsOf(qint64 userId, qint64 workspaceId) const;

 private:
  static qint64 key(qint64 workspaceId, qint64 userId) { return workspaceId * 1'000'000'000 + userId; }
  BackendReply list(const BackendCall& call);
  BackendReply roles(const BackendCall& call);
  BackendReply changeRoles(const BackendCall& call, qint64 userId);
  BackendReply changeStatus(const BackendCall& call, qint64 userId);
  BackendReply myPermissions(const BackendCall& call);

  BackendMemberDetails detailsOf(const BackendMembership& m) const;
  const BackendRole* role(qint64 workspaceId, qint64 roleId) const;
  const BackendRole* systemRole(qint64 workspaceId, const QString& name) const;
  foundation::Json roleJson(const BackendRole& role) const;
  foundation::Json memberJson(const BackendMembership& m) const;
  BackendMembership* membershipOf(qint64 workspaceId, qint64 userId);

  BackendState& state_;
  QList<BackendRole> roles_;
  QHash<qint64, BackendMemberDetails> details_;
  QList<BackendModuleAccess> modules_;
};

// Loads data/demo_members.json: more people, their memberships of both demo workspaces with roles and
// titles, the roles and the module settings; sets each workspace's member count. False when the file is
// missing or malformed.
bool loadMemberDemoSeed(BackendState& state, WorkspaceMemberRoutes& routes);

}  // namespace halvoren::testing
