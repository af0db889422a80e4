// The songs in the sync coordinator: the "songs" domain (the downloaded song catalogue of the workspace,
// refreshed from its stored sync token; nothing is walked while the catalogue is not downloaded).
//
//   runs.songs = songsSyncRun();
//
// Pure construction; the factory runs on the UI thread.
#pragma once

#include "app/core/offline/sync_domain_sources.h"

namespace halvoren {

SyncDomainRunFactory songsSyncRun();

}  // namespace halvoren
