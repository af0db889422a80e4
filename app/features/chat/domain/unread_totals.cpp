#include "app/features/chat/domain/unread_totals.h"

#include "halvoren_api/model/chats_models.h"

namespace halvoren {

ChatUnreadBreakdown ChatUnreadBreakdown::fromResponse(const api::ChatsUnreadTotalResponse& response) {
  ChatUnreadBreakdown breakdown;
  breakdown.total = std::max<qint64>(0, response.total);
  for (const auto& entry : response.byWorkspace.value_or(QList<api::WorkspaceUnreadEntry>{})) {
    if (entry.unread >= 1) breakdown.byWorkspace.insert(entry.workspaceId, entry.unread);
  }
  return breakdown;
}

int ChatUnreadBreakdown::workspacesWithUnreadBesides(std::optional<qint64> workspaceId) const {
  int count = 0;
  for (auto it = byWorkspace.constBegin(); it != byWorkspace.constEnd(); ++it) {
    if (it.value() > 0 && it.key() != workspaceId) ++count;
  }
  return count;
}

}  // namespace halvoren
