// Providers of the local data reset: the reset itself, built on the data access objects of the live
// database, and the clears of the three stores it runs, which start-up supplies from their owners.
//
//   ProviderContainer c({localDataResetStoresProvider.overrideWithValue(LocalDataResetStores{
//       .chatFoldersStore = [folders] { return folders->clear(); }, …}), …});
//   co_await container.read(localDataResetProvider)->run();
//
// Keep-alive; UI thread only.
#pragma once

#include "app/core/storage/db/daos/chat/chat_providers.h"
#include "app/core/storage/db/daos/contacts/contacts_providers.h"
#include "app/core/storage/db/daos/groups/groups_providers.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/daos/reset/local_data_reset.h"
#include "app/core/storage/db/daos/seen/seen_providers.h"
#include "app/core/storage/db/daos/songs/songs_providers.h"
#include "app/core/storage/db/daos/tasks/tasks_dao_providers.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<LocalDataResetStores> localDataResetStoresProvider;

extern const foundation::Provider<std::shared_ptr<LocalDataReset>> localDataResetProvider;

}  // namespace halvoren
