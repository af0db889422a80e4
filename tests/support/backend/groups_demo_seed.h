// The small groups of the demo seed: loads data/demo_groups.json into the groups store — districts and
// metro stations, 40 groups of "Grace Church" over every weekday and 33 public groups of the second
// workspace around one city, each with its leaders, members and a chat of the chat store (one still being
// made when the backend starts), weekly meetings of the last weeks with their marks (the latest one still
// waiting for its survey in some groups; none for a group marked "meetingHistory": false), a few tasks of
// the groups' own, and a role that lets the demo user manage every group.
//
//   loadGroupsDemoSeed(groups, members, tasks);    // after the chat, member and task seeds
//
// Meeting days are laid out backwards from the clock's today. Test equipment; UI thread only.
#pragma once

#include "tests/support/backend/groups_store.h"
#include "tests/support/backend/task_store.h"
#include "tests/support/backend/workspace_member_routes.h"

namespace halvoren::testing {

// False when the file is missing or malformed.
bool loadGroupsDemoSeed(GroupsStore& groups, WorkspaceMemberRoutes& members, TaskStore& tasks);

}  // namespace halvoren::testing
