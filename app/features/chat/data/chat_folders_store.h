// ChatFoldersStore: the local side of the user's folder set — the folder table, and in the key-value table
// the operation queue, the set mark (updatedAt of the last server set stored), the selected folder and the
// display preferences of the folder bar.
//
//   ChatFoldersSession s = store->session();
//   QList<ChatFolderDef> folders = co_await store->load();
//   if (!co_await store->save(next, s)) …;                      // false: a sign-out made `s` stale
//   co_await store->clear();                                   // sign-out: every earlier session goes stale
//
// Every write but clear() is guarded: it runs in one transaction that first checks, on the database worker,
// that the store's generation still equals the session's, and writes nothing (reporting false or none)
// otherwise. The generation only grows, and only in clear().
//
// UI thread only (the checks themselves run on the database worker). Shared by the repository and the
// folder controllers through chatFoldersStoreProvider; each awaitable keeps what it needs alive itself.
#pragma once

#include "app/core/storage/db/daos/chat/chat_folders_dao.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/features/chat/data/chat_folder_op.h"
#include "app/features/chat/data/chat_folders_session.h"
#include "app/features/chat/domain/folders/chat_folder_def.h"
#include "foundation/time/date_time.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QSet>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class AppDatabase;

class ChatFoldersStore {
 public:
  static inline const QString setMarkKey = QStringLiteral("chat.folders.updatedAt.v1");
  static inline const QString selectedKey = QStringLiteral("chat.folders.selected.v1");
  // The display keys hold "true" / "false" (not "0" / "1"); the folder controllers own their meaning.
  static inline const QString displayCompactKey = QStringLiteral("chat.folders.display.compact");
  static inline const QString displayUnreadCountersKey =
      QStringLiteral("chat.folders.display.unread_counters");
  static inline const QString displayUnreadFolderKey = QStringLiteral("chat.folders.display.unread_folder");

  ChatFoldersStore(std::shared_ptr<AppDatabase> database, std::shared_ptr<ChatFoldersDao> folders,
                   std::shared_ptr<KvDao> kv, std::shared_ptr<foundation::Clock> clock);

  ChatFoldersSession session() const { return {generation_->load()}; }

  // By position, then id.
  QCoro::Task<QList<ChatFolderDef>> load();
  // Replaces the whole table with `folders`.
  QCoro::Task<bool> save(QList<ChatFolderDef> folders, ChatFoldersSession session);
  // As save(), but writes nothing and gives false while edits are queued.
  QCoro::Task<bool> savePulledSet(QList<ChatFolderDef> folders, ChatFoldersSession session);

  // Fails with ChatFolderFormatError when the stored queue holds values of the wrong type.
  QCoro::Task<QList<ChatFolderOp>> loadPending();
  // Empties the queue.
  QCoro::Task<bool> savePending(ChatFoldersSession session);
  // Merges `op` into the queue (enqueueChatFolderOp); the new queue, or none when stale.
  QCoro::Task<std::optional<QList<ChatFolderOp>>> enqueue(ChatFolderOp op, ChatFoldersSession session);
  // Drops the operations numbered `sent`, keeping those queued since; the rest, or none when stale.
  QCoro::Task<std::optional<QList<ChatFolderOp>>> removeSent(QSet<qint64> sent, ChatFoldersSession session);

  // None when absent or unreadable; always UTC.
  QCoro::Task<std::optional<foundation::DateTime>> loadSetMark();
  // Moves the mark forward only: written when none is stored or `mark` is strictly later. True unless stale.
  QCoro::Task<bool> saveSetMark(foundation::DateTime mark, ChatFoldersSession session);

  // After the server refused a push: in one transaction the queue is emptied, `folders` replace the table
  // and the mark moves to `mark` (forward only).
  QCoro::Task<bool> restoreServerSet(QList<ChatFolderDef> folders, foundation::DateTime mark,
                                     ChatFoldersSession session);

  QCoro::Task<std::optional<QString>> loadSelectedFolderId();
  // None removes the entry.
  QCoro::Task<bool> saveSelectedFolderId(std::optional<QString> id, ChatFoldersSession session);
  // Key to text, or to none to remove; one batch.
  QCoro::Task<bool> saveDisplayPrefs(KvDao::Changes entries, ChatFoldersSession session);
  // The display keys that are set, with their stored values; the key-value table's failures reach the caller.
  QCoro::Task<QMap<QString, QString>> readDisplayPrefs() const;

  // Sign-out: makes every earlier session stale, then removes the folders, the queue, the mark and the
  // selected folder in one transaction. The display preferences stay.
  QCoro::Task<> clear();

 private:
  // Runs `write` in one transaction on the worker when `session` is still current; true when it ran.
  QCoro::Task<bool> guarded(ChatFoldersSession session,
                            std::function<void(foundation::SqlConnection&)> write);

  std::shared_ptr<AppDatabase> database_;
  std::shared_ptr<ChatFoldersDao> folders_;
  std::shared_ptr<KvDao> kv_;
  std::shared_ptr<foundation::Clock> clock_;
  // Read on the database worker inside each guarded write, raised on the UI thread by clear().
  std::shared_ptr<std::atomic<qint64>> generation_ = std::make_shared<std::atomic<qint64>>(0);
};

}  // namespace halvoren
