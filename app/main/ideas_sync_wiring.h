// The ideas in the sync coordinator: the "ideas" domain (the user's own submissions in the `ideas` table).
//
//   runs.ideas = ideasSyncRun();
//
// Pure construction; the factory runs on the UI thread.
#pragma once

#include "app/core/offline/sync_domain_sources.h"

namespace halvoren {

// The idea repository's sync of the first page of the user's submissions.
SyncDomainRunFactory ideasSyncRun();

}  // namespace halvoren
