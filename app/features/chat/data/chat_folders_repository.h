// ChatFoldersRepository: the user's folder edits and their synchronisation with the server.
//
//   QList<ChatFolderDef> now = co_await repo->saveFolder(folder);   // local at once, queued for the server
//   co_await repo->sync();                                          // pull, or replay the queue and push
//
// Edits apply to the local set and queue an operation; they never start a synchronisation themselves (the
// folder sync runner pokes its loop after each). sync() reads the server's set, stores it when nothing is
// queued and it is newer than the stored mark, and otherwise replays the queue onto it (at most three pushes
// per call), keeps exactly one all-chats folder in front, checks the limits, replaces the server's set and
// drops what was sent. A 400 with a "CHAT_FOLDER." code restores the server's set and discards the queue
// (ChatFoldersRejectedException); every other failure leaves the queue for the next call. Writes stop
// silently once the store was cleared (sign-out) after the call began.
//
// UI thread only. A second sync() while one runs returns at once. The object may go away while a call
// runs: the call keeps what it needs alive itself.
#pragma once

#include "app/features/chat/data/chat_folder_op.h"
#include "app/features/chat/data/chat_folder_set.h"
#include "app/features/chat/data/chat_folders_store.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren::api {
class ChatFolderApi;
}

namespace halvoren {

class ChatFoldersRepository {
 public:
  static constexpr int maxPushesPerSync = 3;

  ChatFoldersRepository(std::shared_ptr<api::ChatFolderApi> api, std::shared_ptr<ChatFoldersStore> store);

  QCoro::Task<> sync();
  bool isSyncing() const { return *running_; }

  // Each gives the folder list that is now current: the edited one, or the one loaded before the edit when
  // a sign-out made the edit stale. A broken limit throws ChatFolderLimitException before anything is stored.
  QCoro::Task<QList<ChatFolderDef>> saveFolder(ChatFolderDef folder);
  QCoro::Task<QList<ChatFolderDef>> deleteFolder(QString id);
  QCoro::Task<QList<ChatFolderDef>> reorderFolders(QList<QString> ids);

 private:
  static QCoro::Task<> runSync(std::shared_ptr<api::ChatFolderApi> api,
                               std::shared_ptr<ChatFoldersStore> store);
  static QCoro::Task<QList<ChatFolderDef>> applyLocally(std::shared_ptr<ChatFoldersStore> store,
                                                        ChatFolderOp op);

  std::shared_ptr<api::ChatFolderApi> api_;
  std::shared_ptr<ChatFoldersStore> store_;
  std::shared_ptr<bool> running_ = std::make_shared<bool>(false);
};

}  // namespace halvoren
