// MinistriesRoutes: the ministries of the caller's active workspace on the local test backend: the list page
// by page (archived ones included, as the tree and the parent choices read them), one ministry read, created
// under a parent, changed, moved to another parent or to the top, archived; pins; members, leaders and
// responsibles; member candidates; the ministry's chats (create, bind, unbind, delete, default); and the
// workspace's directory of listed ministries with one card and the message to a ministry's leaders.
//
//   MinistriesRoutes ministryRoutes(ministries);
//   if (auto reply = ministryRoutes.route(call)) return *reply;
//
// The roster, the chats, the list and one ministry read are answered by TeamRoutes, as for groups. Paging is by
// cursor (the offset as text). Refusals carry the codes the client maps: USER.NO_WORKSPACE,
// MINISTRY.MODULE_DISABLED (403), MINISTRY.NOT_FOUND (404), MINISTRY.ACCESS_DENIED (403) for a change the caller may not
// make, MINISTRY.LAST_LEADER, MINISTRY.MEMBER_IS_LEADER, MINISTRY.MEMBER_NOT_IN_WORKSPACE,
// MINISTRY.PARENT_SELF, MINISTRY.PARENT_CYCLE, MINISTRY.PARENT_NOT_FOUND, MINISTRY.PARENT_ARCHIVED,
// MINISTRY.TREE_TOO_DEEP, MINISTRY.CHAT_NOT_FOUND, MINISTRY.CHAT_ALREADY_BOUND, MINISTRY.CHAT_BIND_FORBIDDEN,
// MINISTRY.CHAT_BIND_OUTSIDER, MINISTRY.CHAT_NO_OWNER, MINISTRY.CHAT_NOT_READY, CHAT.PARTICIPANT_NOT_ELIGIBLE;
// the directory: MINISTRY.NOT_IN_DIRECTORY, MINISTRY.NO_LEADER, MINISTRY.SELF_LEADER and
// REQUEST.INVALID (400) for a message under 10 characters. Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/ministries_store.h"
#include "tests/support/backend/team_routes.h"

#include <map>
#include <optional>

namespace halvoren::testing {

// What the routes both families have need to know of ministries.
struct MinistryTeam {
  using Store = MinistriesStore;
  using Team = BackendMinistry;
  static constexpr const char* path = "ministries";
  static constexpr const char* code = "MINISTRY";
  static constexpr const char* noun = "ministry";
  static constexpr const char* moduleOff = "Ministries are not enabled for this workspace";
  static constexpr const char* leaderNotFound = "NOT_FOUND";
  static std::map<qint64, BackendMinistry>& teams(MinistriesStore& store) { return store.ministries; }
  static foundation::Json json(const MinistriesStore& store, const BackendMinistry& ministry,
                               const BackendCall& call) {
    return store.ministryJson(ministry, call.userId(), call.workspaceId());
  }
  // A manager reaches every ministry of the workspace to change it, even one the manager is not part of.
  static bool reaches(const MinistriesStore& store, const BackendMinistry& ministry,
                      const BackendCall& call) {
    return ministry.workspaceId == call.workspaceId() &&
           (store.sees(ministry, call.userId(), call.workspaceId()) ||
            store.isManager(call.userId(), call.workspaceId()));
  }
  static bool managesRoster(const MinistriesStore& store, const BackendMinistry& ministry,
                            const BackendCall& call) {
    if (store.isManager(call.userId(), call.workspaceId())) return true;
    return store.managesMembers(call.userId(), call.workspaceId()) &&
           (ministry.leaderUserIds.contains(call.userId()) ||
            ministry.responsibleUserIds.contains(call.userId()));
  }
};

class MinistriesRoutes {
 public:
  static constexpr int pageLimit = TeamRoutes<MinistryTeam>::pageLimit;

  explicit MinistriesRoutes(MinistriesStore& store) : store_(store), state_(store.state()), team_(store) {}

  std::optional<BackendReply> route(const BackendCall& call);

 private:
  // The refusal of putting `ministry` (none: a new one) under `parentId`, or none.
  std::optional<BackendReply> refuseParent(const BackendCall& call, const BackendMinistry* ministry,
                                           qint64 parentId);

  BackendReply create(const BackendCall& call);
  BackendReply update(const BackendCall& call, qint64 ministryId);
  BackendReply pin(const BackendCall& call, qint64 ministryId, bool pinned);
  BackendReply setParent(const BackendCall& call, qint64 ministryId, std::optional<qint64> parentId);
  BackendReply addResponsible(const BackendCall& call, qint64 ministryId);
  BackendReply removeResponsible(const BackendCall& call, qint64 ministryId, qint64 userId);
  BackendReply directory(const BackendCall& call);
  BackendReply card(const BackendCall& call, qint64 ministryId);
  BackendReply contactLeader(const BackendCall& call, qint64 ministryId);

  MinistriesStore& store_;
  BackendState& state_;
  TeamRoutes<MinistryTeam> team_;
};

}  // namespace halvoren::testing
