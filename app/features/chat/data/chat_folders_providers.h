// The folder store of the live database and the folder repository on the shared REST client.
//
//   auto store = ref.watch(chatFoldersStoreProvider);
//   auto repo = ref.watch(chatFoldersRepositoryProvider);
//
// Both live as long as the container and are rebuilt when the database or the REST client changes (a
// rebuilt store starts a new generation counter; the sign-out clears the store it replaces first). UI thread
// only.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/chat/chat_providers.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/features/chat/data/chat_folders_repository.h"
#include "app/features/chat/data/chat_folders_store.h"
#include "halvoren_api/api/chat_folder_api.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<ChatFoldersStore>> chatFoldersStoreProvider;

extern const foundation::Provider<std::shared_ptr<ChatFoldersRepository>> chatFoldersRepositoryProvider;

}  // namespace halvoren
