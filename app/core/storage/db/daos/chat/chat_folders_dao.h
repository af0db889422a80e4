// ChatFoldersDao: the user's chat folder definitions (`chat_folders`), one row per folder, always written as
// a whole set so the folder bar and filtered lists work at once and offline.
//
//   co_await folders->replaceAll(rows);                    // the table becomes exactly these folders
//   QList<ChatFolderEntity> bar = co_await folders->getFolders();
//
// The chat folders store clears the folders together with its key-value state in one transaction of its own:
//
//   auto job = [folders, kv, keys](SqlConnection& c) {
//     c.transaction([&] { folders->clearAllSync(c); kv->applyManySync(c, keys, 0); });
//   };
//
// Stateless; catches nothing. The *Sync members run on the database worker inside a caller's closure; the
// awaitable ones are UI-thread only. The object must outlive the calls it serves.
#pragma once

#include "app/core/storage/db/tables/app_chat_folders.h"

#include "foundation/sql/sql_connection.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

class AppDatabase;

class ChatFoldersDao {
 public:
  explicit ChatFoldersDao(std::shared_ptr<AppDatabase> database);

  // By `position`, then `id`.
  QList<ChatFolderEntity> getFoldersSync(foundation::SqlConnection& c) const;
  // One transaction: the folders absent from `rows` are deleted (all of them for an empty list), then each
  // row is written whole.
  void replaceAllSync(foundation::SqlConnection& c, const QList<AppChatFoldersCompanion>& rows) const;
  void clearAllSync(foundation::SqlConnection& c) const;

  QCoro::Task<QList<ChatFolderEntity>> getFolders();
  QCoro::Task<> replaceAll(QList<AppChatFoldersCompanion> rows);
  QCoro::Task<> clearAll();

 private:
  std::shared_ptr<AppDatabase> database_;
};

}  // namespace halvoren
