#include "app/core/teams/people/model/team_candidates_search.h"

namespace halvoren {

std::optional<QString> teamCandidatesQueryText(const QString& typed) {
  const QString trimmed = typed.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

}  // namespace halvoren
