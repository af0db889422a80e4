// One search for the people who may be added to a team: its key (the team and the query exactly as typed,
// so "  " and "" are two searches asking the same), the query the server is sent and the candidates read
// from its reply.
//
//   ref.watch(groupMemberCandidatesProvider(TeamCandidatesQuery{groupId, typed}));
//   std::optional<QString> q = teamCandidatesQueryText(key.query);       // trimmed; none when blank
//   co_return teamCandidatesOf(co_await api->listGroupMemberCandidates(key.teamId, std::move(q)));
//
// Pure; any thread.
#pragma once

#include "app/core/teams/people/model/team_member_candidate.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TeamCandidatesQuery {
  qint64 teamId = 0;
  QString query;
  bool operator==(const TeamCandidatesQuery&) const = default;
};

inline size_t qHash(const TeamCandidatesQuery& key, size_t seed = 0) {
  return qHashMulti(seed, key.teamId, key.query);
}

// The query sent for the typed text: trimmed, none when that leaves nothing.
std::optional<QString> teamCandidatesQueryText(const QString& typed);

// The candidates of a list reply (the envelope's page of candidate replies), in the server's order; none
// when the reply has no data.
template <typename Reply>
QList<TeamMemberCandidate> teamCandidatesOf(const Reply& reply) {
  QList<TeamMemberCandidate> candidates;
  if (!reply.data) return candidates;
  candidates.reserve(reply.data->data.size());
  for (const auto& item : reply.data->data) candidates.append(TeamMemberCandidate::fromResponse(item));
  return candidates;
}

}  // namespace halvoren
