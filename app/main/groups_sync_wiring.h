// The small groups in the sync coordinator: the "groups" domain (the active workspace's groups cache) and the
// "attendance" domain (the meetings that wait for their survey).
//
//   runs.groups = groupsSyncRun();
//   runs.attendance = attendanceSyncRun();
//
// Pure construction; the factories run on the UI thread.
#pragma once

#include "app/core/offline/sync_domain_sources.h"

namespace halvoren {

// The groups repository's sync of the workspace.
SyncDomainRunFactory groupsSyncRun();

// The pending attendance reload (its failures reach the coordinator).
SyncDomainRunFactory attendanceSyncRun();

}  // namespace halvoren
