#include "app/core/storage/db/daos/reset/local_data_reset.h"

#include "app/core/storage/db/app_database.h"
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

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

void reportFailure(const QString& step, std::exception_ptr failure) {
  foundation::debugPrint(u"[LocalDataReset] clearing "_s + step + u" failed: "_s +
                         foundation::describeException(std::move(failure)));
}

}  // namespace

LocalDataReset::LocalDataReset(LocalDataResetDaos daos, LocalDataResetStores stores)
    : daos_(std::move(daos)), stores_(std::move(stores)) {}

QCoro::Task<> LocalDataReset::run() {
  // Copies: nothing below touches this object once the first clear is under way.
  const LocalDataResetDaos daos = daos_;
  const LocalDataResetStores stores = stores_;

  // Work of the ending session still waiting for its server writes nothing from here on: a clear below could
  // otherwise be undone by a reply that lands after it.
  daos.kv->database().writeGate().advance();

  // Settings go first and must go: the caller sees this failure and no other clear runs.
  co_await daos.kv->clearAll();

  // Each clear is started only when the previous one has finished.
  co_await attempt(u"small groups"_s, daos.smallGroups->clearAll());
  co_await attempt(u"ministries"_s, daos.ministries->clearAll());
  co_await attempt(u"ideas"_s, daos.ideas->clearAll());
  co_await attempt(u"chats"_s, daos.chats->clearAll());
  co_await attempt(u"chat messages"_s, daos.chatMessages->clearAll());
  co_await attempt(u"chat meta"_s, daos.chatMeta->clearAll());
  if (stores.chatFoldersStore) {
    co_await attempt(u"chat folders"_s, stores.chatFoldersStore);
  } else {
    co_await attempt(u"chat folders"_s, daos.chatFolders->clearAll());
  }
  co_await attempt(u"outbox"_s, daos.outbox->clearAll());
  co_await attempt(u"contacts"_s, daos.contacts->clearAll());
  co_await attempt(u"workspace members"_s, daos.workspaceMembers->clearAll());
  co_await attempt(u"seen events"_s, daos.seenEvents->clearAll());
  co_await attempt(u"songs"_s, daos.songs->clearAll());
  co_await attempt(u"song sets"_s, daos.songSets->clearAll());
  co_await attempt(u"tasks"_s, daos.tasks->clearAll());
  co_await attempt(u"task projects"_s, daos.taskProjects->clearAll());
  co_await attempt(u"task operations"_s, daos.taskOps->clearAll());
  co_await attempt(u"recent searches"_s, stores.recentSearchStore);
  co_await attempt(u"dismissed invite banners"_s, stores.dismissedInviteBanners);
}

QCoro::Task<> LocalDataReset::attempt(QString step, QCoro::Task<> clear) {
  std::exception_ptr failure;
  try {
    co_await std::move(clear);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) reportFailure(step, failure);
}

QCoro::Task<> LocalDataReset::attempt(QString step, QCoro::Task<qint64> clear) {
  std::exception_ptr failure;
  try {
    co_await std::move(clear);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) reportFailure(step, failure);
}

QCoro::Task<> LocalDataReset::attempt(QString step, LocalDataResetStores::Clear clear) {
  // A store that is not part of this build has nothing to clear.
  if (!clear) co_return;
  std::exception_ptr failure;
  try {
    co_await clear();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) reportFailure(step, failure);
}

}  // namespace halvoren
