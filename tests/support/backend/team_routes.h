// TeamRoutes: what the group and the ministry routes of the local test backend answer alike, so that a fix
// to the roster or to a team's chats lands in both: the family's gate (a workspace, the module on), the list
// page by page, one team read, archived and pinned, what a creation does beside its own fields (its leaders,
// its first chat), the roster (members, candidates, responsibles, leaders) and the chats bound to a team
// (list, create, bind, unbind, delete, default).
//
//   TeamRoutes<GroupTeam> team(groups);
//   if (!team.owns(call)) return std::nullopt;
//   if (auto refusal = team.refuse(call)) return refusal;
//   if (auto reply = team.route(call)) return reply;   // the paths both families have
//
// `Kind` names the store and its types, the store's map of teams and a team's JSON, the path ("groups"), the
// prefix of the refusal codes ("GROUP"), the noun of the messages, the message of a module turned off, the
// code of a leader not found, and who reaches a team to change it and who changes its roster. Each family
// keeps its own routes beside these (a group's meetings, a ministry's parent and directory). Paging is by
// cursor (the offset as text). Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"
#include "tests/support/backend/team_store.h"

#include "foundation/json/json.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren::testing {

template <class Kind>
class TeamRoutes {
 public:
  using Store = typename Kind::Store;
  using Team = typename Kind::Team;
  using Link = BackendTeamChat;

  static constexpr int pageLimit = 100;

  explicit TeamRoutes(Store& store) : store_(store), state_(store.state()) {}

  // Whether the path is the family's ("/api/v1/groups" and below).
  bool owns(const BackendCall& call) const;
  // The refusal of a caller outside a workspace or of a workspace whose module is off, or none.
  std::optional<BackendReply> refuse(const BackendCall& call) const;
  // The reply to a path both families have, or none.
  std::optional<BackendReply> route(const BackendCall& call);

  // A refusal under the family's prefix: fail(404, "NOT_FOUND", …) answers GROUP.NOT_FOUND for groups.
  BackendReply fail(int status, const char* code, const QString& message) const;
  // The team when the caller sees it; otherwise none and the refusal in `refusal`.
  Team* visible(const BackendCall& call, qint64 teamId, BackendReply& refusal);
  // The team when the caller may change it; otherwise none and the refusal (not found, or not allowed).
  Team* editable(const BackendCall& call, qint64 teamId, BackendReply& refusal);
  // Stores a team whose own fields are set: its leaders (the caller when the body names none of the
  // workspace) become members, and "autoCreateChat" gives it its default chat, made in the background.
  BackendReply add(const BackendCall& call, const foundation::Json& body, Team team);
  // Renames the team when the body has a "name" (trimmed); the refusal of an empty one, or none.
  std::optional<BackendReply> rename(Team& team, const foundation::Json& body) const;
  static BackendReply setPinned(BackendState& state, Team& team, qint64 userId, bool pinned);

 private:
  static QString noun() { return QString::fromLatin1(Kind::noun); }
  BackendReply notFound() const;
  BackendReply notInWorkspace() const;
  // The team when the caller may change its roster; otherwise none and the refusal.
  Team* roster(const BackendCall& call, qint64 teamId, BackendReply& refusal);
  static bool hasDefaultChat(const Team& team);

  // Pages carry the page's number, its size and the totals beside the cursor.
  BackendReply list(const BackendCall& call);
  BackendReply archive(const BackendCall& call, qint64 teamId);
  BackendReply members(const BackendCall& call, qint64 teamId);
  BackendReply addMembers(const BackendCall& call, qint64 teamId);
  BackendReply removeMember(const BackendCall& call, qint64 teamId, qint64 userId);
  BackendReply candidates(const BackendCall& call, qint64 teamId);
  BackendReply responsibles(const BackendCall& call, qint64 teamId);
  BackendReply addLeader(const BackendCall& call, qint64 teamId);
  BackendReply removeLeader(const BackendCall& call, qint64 teamId, qint64 userId);
  BackendReply listChats(const BackendCall& call, qint64 teamId);
  BackendReply createChat(const BackendCall& call, qint64 teamId);
  BackendReply bindChat(const BackendCall& call, qint64 teamId);
  BackendReply unbindChat(const BackendCall& call, qint64 teamId, qint64 linkId, bool deleteChat);
  BackendReply defaultChat(const BackendCall& call, qint64 teamId, qint64 linkId);

  Store& store_;
  BackendState& state_;
};

}  // namespace halvoren::testing
