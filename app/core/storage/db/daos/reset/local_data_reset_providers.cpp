#include "app/core/storage/db/daos/reset/local_data_reset_providers.h"

namespace halvoren {

const foundation::Provider<LocalDataResetStores> localDataResetStoresProvider =
    foundation::Provider<LocalDataResetStores>::mustOverride(
        QStringLiteral("localDataResetStoresProvider"),
        QStringLiteral(
            "localDataResetStoresProvider must be overridden with the clears of the chat folders, recent "
            "search and dismissed invite banner stores"));

const foundation::Provider<std::shared_ptr<LocalDataReset>> localDataResetProvider =
    foundation::Provider<std::shared_ptr<LocalDataReset>>::keepAlive(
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
