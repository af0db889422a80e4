#include "app/features/chat/application/folder_state/chat_folders.h"

#include "app/features/chat/application/folder_state/chat_folders_sync.h"
#include "app/features/chat/application/folder_state/selected_chat_folder.h"
#include "app/features/chat/data/chat_folders_providers.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

ChatFolders::ChatFolders(foundation::Ref& ref)
    : container_(&ref.container()),
      store_(ref.watch(chatFoldersStoreProvider)),
      repo_(ref.watch(chatFoldersRepositoryProvider)) {}

QCoro::Task<QList<ChatFolderDef>> ChatFolders::build() {
  auto alive = lifetimeToken();
  const qint64 mine = ++changes_;
  auto store = store_;
  QList<ChatFolderDef> folders = co_await store->load();
  if (!alive) co_return folders;
  // An edit published while the table was read is newer than what was read.
  if (mine != changes_ && last_) co_return *last_;
  remember(folders);
  co_return folders;
}

void ChatFolders::remember(const QList<ChatFolderDef>& folders) {
  last_ = folders;
  container_->read(selectedChatFolderProvider.notifier())->reconcile(folders);
}

QCoro::Task<> ChatFolders::reload() {
  auto alive = lifetimeToken();
  const qint64 mine = ++changes_;
  auto store = store_;
  std::exception_ptr failure;
  QList<ChatFolderDef> folders;
  try {
    folders = co_await store->load();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive || mine != changes_) co_return;
  if (failure) {
    setError(failure);
    co_return;
  }
  setData(folders);
  remember(folders);
}

QCoro::Task<> ChatFolders::publishEdit(QCoro::Task<QList<ChatFolderDef>> edit) {
  auto alive = lifetimeToken();
  const qint64 mine = ++changes_;
  auto* container = container_;
  // A refused edit reaches the caller; the list stays as it was.
  QList<ChatFolderDef> folders = co_await std::move(edit);
  if (!alive || mine != changes_) co_return;
  setData(folders);
  remember(folders);
  try {
    container->read(chatFoldersSyncProvider.notifier())->pushNow();
  } catch (...) {
  }
}

QCoro::Task<> ChatFolders::saveFolder(ChatFolderDef folder) {
  return publishEdit(repo_->saveFolder(std::move(folder)));
}

QCoro::Task<> ChatFolders::deleteFolder(QString id) {
  return publishEdit(repo_->deleteFolder(std::move(id)));
}

QCoro::Task<> ChatFolders::reorder(QList<QString> ids) {
  return publishEdit(repo_->reorderFolders(std::move(ids)));
}

QCoro::Task<> ChatFolders::ensureSeeded() {
  const QList<ChatFolderDef>* current = state().valueOrNull();
  if (current && !current->isEmpty() && !state().hasError()) co_return;
  auto alive = lifetimeToken();
  auto repo = repo_;
  try {
    co_await repo->sync();
  } catch (...) {
  }
  if (!alive) co_return;
  co_await reload();
}

const foundation::AsyncNotifierProvider<ChatFolders> chatFoldersProvider =
    foundation::AsyncNotifierProvider<ChatFolders>::keepAlive(QStringLiteral("chatFoldersProvider"));

}  // namespace halvoren
