// The wiring of the contacts area into start-up: the "contacts" domain of the sync coordinator, the address
// book offered to the chat pickers, the workspace switcher behind the contacts' "Other spaces" row, and the
// list's module-off failure told to the home shell.
//
//   for (auto& o : contactsOverrides()) overrides.push_back(std::move(o));   // part of startUpOverrides
//   runs.contacts = contactsSyncRun();                                      // the sync coordinator
//
// Pure construction; the factories run on the UI thread.
#pragma once

#include "app/core/offline/sync_domain_sources.h"

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

SyncDomainRunFactory contactsSyncRun();

std::vector<foundation::Override> contactsOverrides();

}  // namespace halvoren
