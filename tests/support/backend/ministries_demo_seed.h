// The ministries of the demo seed: loads data/demo_ministries.json into the ministries store — a tree of 15
// ministries of "Grace Church" (nested up to three levels, one archived, one pinned by the demo user) with
// leaders, responsibles and members, each with a default chat of the chat store (the Worship chat with a few
// messages), and a role that lets the demo user manage every ministry. The second demo user leads Worship and
// is a member of Youth; the ministries the demo user is not in (Youth, Prayer ministry, Men's breakfast) are
// what the directory offers them.
//
//   loadMinistriesDemoSeed(ministries, members);   // after the chat and member seeds
//
// Test equipment; UI thread only.
#pragma once

#include "tests/support/backend/ministries_store.h"
#include "tests/support/backend/workspace_member_routes.h"

namespace halvoren::testing {

// False when the file is missing or malformed.
bool loadMinistriesDemoSeed(MinistriesStore& ministries, WorkspaceMemberRoutes& members);

}  // namespace halvoren::testing
