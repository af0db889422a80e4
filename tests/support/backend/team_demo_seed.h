// What the groups and the ministries demo seeds read alike from their data files: the role that lets a demo
// user manage every team of a workspace, a team's own fields and people, and its default chat with the
// messages written in it before the backend started.
//
//   seedTeamManagers(data.value("managers", Json::object()), members);
//   BackendGroup g;
//   seedTeamFields(g, seed, state);               // id, workspace, name, description, dates, people, pins
//   addSeededTeam(store, store.groups, store.nextGroupId, std::move(g), seed.value("chat", Json::object()),
//                 now, std::chrono::minutes(20));
//
// Test equipment; UI thread only.
#pragma once

#include "tests/support/backend/team_store.h"

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace halvoren::testing {

// Adds the "managers" object's role (its id, name and permission codes) and grants it to its "users".
void seedTeamManagers(const foundation::Json& managers, WorkspaceMemberRoutes& members);

// The team's id, workspace, name, description, whether the directory lists it, creation (a day per id after
// the first of September 2023), archiving, and its leaders, responsibles, pins and members (those with a place
// in the workspace, each once).
void seedTeamFields(BackendTeam& team, const foundation::Json& seed, const BackendState& state);

// The team's default chat link, titled by the chat's seed or else after the team, with the seed's
// "notReadyReads" still to wait.
BackendTeamChat defaultTeamChatLink(TeamStore& store, const BackendTeam& team,
                                    const foundation::Json& chatSeed);

// Makes the chat of the team's last link unless it still waits, dated from the team's creation, with the
// seed's "messages" written `gap` apart up to `now` and read by everyone at `now`.
void seedTeamChat(TeamStore& store, BackendTeam& team, const foundation::Json& chatSeed,
                  foundation::DateTime now, std::chrono::minutes gap);

// Stores `team` in `teams` with its default chat (see seedTeamChat) and keeps `nextId` above its id.
template <class Team>
Team& addSeededTeam(TeamStore& store, std::map<qint64, Team>& teams, qint64& nextId, Team team,
                    const foundation::Json& chatSeed, foundation::DateTime now, std::chrono::minutes gap) {
  team.chats.append(defaultTeamChatLink(store, team, chatSeed));
  const qint64 id = team.id;
  Team& added = teams.emplace(id, std::move(team)).first->second;
  nextId = std::max(nextId, id + 1);
  seedTeamChat(store, added, chatSeed, now, gap);
  return added;
}

}  // namespace halvoren::testing
