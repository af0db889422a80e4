// GroupsRoutes: the small groups of the caller's active workspace on the local test backend: the groups
// page by page, one group read, created, changed and archived, pins, members and member candidates,
// responsibles, leaders, the group's chats (create, bind, unbind, delete, default), meetings with their
// survey, the meetings still waiting for a survey, and the attendance summary and the caller's own
// attendance over a period.
//
//   GroupsRoutes groupRoutes(groups);
//   if (auto reply = groupRoutes.route(call)) return *reply;
//
// The roster, the chats, the list and one group read are answered by TeamRoutes, as for ministries. Paging is
// by cursor (the offset as text), at most `pageLimit` groups a page; a creation (a group, a chat, a
// meeting) or a survey sent again with its Idempotency-Key gets the first reply. Refusals carry the codes the client maps: GROUP.MODULE_DISABLED
// (403, a workspace whose module is off), GROUP.NOT_FOUND (404), GROUP.ACCESS_DENIED (403),
// GROUP.LAST_LEADER, GROUP.MEMBER_IS_LEADER, GROUP.MEMBER_NOT_IN_WORKSPACE, GROUP.CHAT_NOT_FOUND,
// GROUP.CHAT_ALREADY_BOUND, GROUP.CHAT_BIND_FORBIDDEN, GROUP.CHAT_BIND_OUTSIDER, GROUP.CHAT_NO_OWNER,
// GROUP.CHAT_NOT_READY (404, a chat still being made), CHAT.PARTICIPANT_NOT_ELIGIBLE,
// GROUP.ATTENDANCE_DISABLED, GROUP.ATTENDANCE_INVALID_MEMBER and GROUP.MEETING_NOT_FOUND. Test equipment; UI
// thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/groups_store.h"
#include "tests/support/backend/team_routes.h"

#include <map>
#include <optional>

namespace halvoren::testing {

// What the routes both families have need to know of groups.
struct GroupTeam {
  using Store = GroupsStore;
  using Team = BackendGroup;
  static constexpr const char* path = "groups";
  static constexpr const char* code = "GROUP";
  static constexpr const char* noun = "group";
  static constexpr const char* moduleOff = "Small groups are not enabled for this workspace";
  static constexpr const char* leaderNotFound = "LEADER_NOT_FOUND";
  static std::map<qint64, BackendGroup>& teams(GroupsStore& store) { return store.groups; }
  static foundation::Json json(const GroupsStore& store, const BackendGroup& group, const BackendCall& call) {
    return store.groupJson(group, call.userId(), call.workspaceId());
  }
  // A group the caller does not see is not found, even to change it.
  static bool reaches(const GroupsStore& store, const BackendGroup& group, const BackendCall& call) {
    return store.sees(group, call.userId(), call.workspaceId());
  }
  // Whether the caller may change the group's roster (the workspace permissions and the caller's place).
  static bool managesRoster(const GroupsStore& store, const BackendGroup& group, const BackendCall& call);
};

class GroupsRoutes {
 public:
  static constexpr int pageLimit = TeamRoutes<GroupTeam>::pageLimit;

  explicit GroupsRoutes(GroupsStore& store) : store_(store), state_(store.state()), team_(store) {}

  std::optional<BackendReply> route(const BackendCall& call);

 private:
  BackendReply create(const BackendCall& call);
  BackendReply update(const BackendCall& call, qint64 groupId);
  BackendReply pin(const BackendCall& call, qint64 groupId, bool pinned);
  BackendReply pending(const BackendCall& call);
  BackendReply meeting(const BackendCall& call, qint64 groupId, qint64 meetingId);
  BackendReply createMeeting(const BackendCall& call, qint64 groupId);
  BackendReply deleteMeeting(const BackendCall& call, qint64 groupId, qint64 meetingId);
  BackendReply survey(const BackendCall& call, qint64 groupId, qint64 meetingId);
  BackendReply summary(const BackendCall& call, qint64 groupId);
  BackendReply mine(const BackendCall& call, qint64 groupId);

  // Applies the schedule, place and reminder keys of a create or update body.
  static void applyFields(BackendGroup& group, const foundation::Json& body);
  // The mark state of a person at a meeting: a mark, NOT_MARKED, NOT_HELD or NOT_IN_GROUP.
  static QString markState(const BackendGroup& group, const BackendGroupMeeting& meeting, qint64 userId);

  GroupsStore& store_;
  BackendState& state_;
  TeamRoutes<GroupTeam> team_;
};

}  // namespace halvoren::testing
