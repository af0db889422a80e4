#include "app/features/groups/application/guests/group_join_draft.h"

namespace halvoren {

using namespace Qt::StringLiterals;

std::optional<GroupJoinDraftData> GroupJoinDraft::takeFor(const QString& slug, qint64 groupId) {
  const std::optional<GroupJoinDraftData>& current = state();
  if (!current || current->slug != slug || current->groupId != groupId) return std::nullopt;
  std::optional<GroupJoinDraftData> taken = current;
  setState(std::nullopt);
  return taken;
}

const foundation::NotifierProvider<GroupJoinDraft> groupJoinDraftProvider =
    foundation::NotifierProvider<GroupJoinDraft>::keepAlive(u"groupJoinDraftProvider"_s);

}  // namespace halvoren
