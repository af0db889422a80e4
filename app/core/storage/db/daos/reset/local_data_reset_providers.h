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

inline const auto localDataResetStoresProvider = foundation::Provider<LocalDataResetStores>::mustOverride(
    QStringLiteral("localDataResetStoresProvider"),
    QStringLiteral(
        "localDataResetStoresProvider must be overridden with the clears of the chat folders, recent "
        "search and dismissed invite banner stores"));

inline const auto localDataResetProvider = foundation::Provider<std::shared_ptr<LocalDataReset>>::keepAlive(
    QStringLiteral("localDataResetProvider"), [](foundation::Ref& ref) {
      return std::make_shared<LocalDataReset>(
          LocalDataResetDaos{.kv = ref.watch(kvDaoProvider),
                             .smallGroups = ref.watch(smallGroupsDaoProvider),
                             .ministries = ref.watch(ministriesDaoProvider),
                             .ideas = ref.watch(ideasDaoProvider),
                             .chats = ref.watch(chatsDaoProvider),
                             .chatMessages = ref.watch(chatMessagesDaoProvider),
                             .chatMeta = ref.watch(chatMetaDaoProvider),
                             .chatFolders = ref.watch(chatFoldersDaoProvider),
                             .outbox = ref.watch(outboxDaoProvider),
                             .contacts = ref.watch(contactsDaoProvider),
                             .workspaceMembers = ref.watch(workspaceMembersDaoProvider),
                             .seenEvents = ref.watch(seenEventsDaoProvider),
                             .songs = ref.watch(songsDaoProvider),
                             .songSets = ref.watch(songSetsDaoProvider),
                             .tasks = ref.watch(tasksDaoProvider),
                             .taskProjects = ref.watch(taskProjectsDaoProvider),
                             .taskOps = ref.watch(taskOpsDaoProvider)},
          ref.watch(localDataResetStoresProvider));
    });

}  // namespace halvoren
