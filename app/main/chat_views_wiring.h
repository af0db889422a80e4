// The wiring of the chat archive, the chat search sources and the folder state into start-up: the chat
// sources of global search, the "chatFolders" domain of the sync coordinator, and the session reset of the
// folder state.
//
//   for (auto& o : chatViewsOverrides()) overrides.push_back(std::move(o));   // part of startUpOverrides
//   registerChatViewsResetSteps(registry);
//
// Pure construction; the factories run on the UI thread.
#pragma once

#include "app/core/offline/sync_domain_sources.h"

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

class SessionResetRegistry;

// The folder sync of the signed-in user, for the sync coordinator's "chatFolders" domain.
SyncDomainRunFactory chatFoldersSyncRun();

std::vector<foundation::Override> chatViewsOverrides();

// "chatFolderState": the folder list, the selected folder, the display preferences and the top-up status
// start over for the next user.
void registerChatViewsResetSteps(SessionResetRegistry& registry);

}  // namespace halvoren
