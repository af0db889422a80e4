#include "app/core/storage/db/daos/reset/local_data_reset_providers.h"
#include "app/core/storage/db/daos/chat/chat_folders_dao.h"
#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/core/storage/db/daos/chat/chat_meta_dao.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/core/storage/db/daos/chat/outbox_dao.h"
#include "app/core/storage/db/daos/contacts/contacts_dao.h"
#include "app/core/storage/db/daos/groups/ministries_dao.h"
#include "app/core/storage/db/daos/groups/small_groups_dao.h"
#include "app/core/storage/db/daos/groups/workspace_members_dao.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/seen/ideas_dao.h"
#include "app/core/storage/db/daos/seen/seen_events_dao.h"
#include "app/core/storage/db/daos/songs/song_sets_dao.h"
#include "app/core/storage/db/daos/songs/songs_dao.h"
#include "app/core/storage/db/daos/tasks/task_ops_dao.h"
#include "app/core/storage/db/daos/tasks/task_projects_dao.h"
#include "app/core/storage/db/daos/tasks/tasks_dao.h"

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
