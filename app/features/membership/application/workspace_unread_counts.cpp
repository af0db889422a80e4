#include "app/features/membership/application/workspace_unread_counts.h"

namespace halvoren {

const foundation::Provider<std::optional<WorkspaceUnreadCounts>> workspaceUnreadCountsProvider =
    foundation::Provider<std::optional<WorkspaceUnreadCounts>>::autoDispose(
        QStringLiteral("workspaceUnreadCountsProvider"),
        [](foundation::Ref&) { return std::optional<WorkspaceUnreadCounts>(); });

}  // namespace halvoren
