// workspaceUnreadCountsProvider: how many unread chat messages the user has in each workspace, for the
// workspace switcher's unread pills; none while the counts are not known (not loaded yet, or the last fetch
// failed), which shows no pill at all.
//
//   scope_.watch(workspaceUnreadCountsProvider, [this](const std::optional<WorkspaceUnreadCounts>& counts) {
//     pill->setCount(counts ? counts->value(workspaceId, 0) : 0);
//   });
//
// The chats own the counts: start-up overrides this with the chats' unread breakdown; without it nothing is
// known. Auto-dispose; UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QHash>

#include <optional>

namespace halvoren {

// By workspace id; a workspace that is not listed has none unread.
using WorkspaceUnreadCounts = QHash<qint64, qint64>;

extern const foundation::Provider<std::optional<WorkspaceUnreadCounts>> workspaceUnreadCountsProvider;

}  // namespace halvoren
