// The ministries in the sync coordinator: the "ministries" domain (the active workspace's ministries table).
//
//   runs.ministries = ministriesSyncRun();
//
// Pure construction; the factory runs on the UI thread.
#pragma once

#include "app/core/offline/sync_domain_sources.h"

namespace halvoren {

// The ministries repository's sync of the workspace.
SyncDomainRunFactory ministriesSyncRun();

}  // namespace halvoren
