#include "app/features/chat/application/folder_state/selected_chat_folder.h"

#include "app/features/chat/data/chat_folders_providers.h"

#include "foundation/async/spawn.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// Writes of the selection are best effort: a failure leaves the folder in memory as the selection.
QCoro::Task<> storeSelectionQuietly(std::shared_ptr<ChatFoldersStore> store, std::optional<QString> id) {
  try {
    co_await store->saveSelectedFolderId(std::move(id), store->session());
  } catch (...) {
  }
}

}  // namespace

SelectedChatFolder::SelectedChatFolder(foundation::Ref& ref)
    : StateNotifier(builtInAllChatsFolder()), store_(ref.watch(chatFoldersStoreProvider)) {
  foundation::spawn(restore(), u"[ChatFolders]"_s);
}

QCoro::Task<> SelectedChatFolder::restore() {
  auto alive = lifetimeToken();
  auto store = store_;
  try {
    const std::optional<QString> id = co_await store->loadSelectedFolderId();
    if (!alive || !id) co_return;
    const QList<ChatFolderDef> folders = co_await store->load();
    if (!alive || folders.isEmpty()) co_return;
    for (const ChatFolderDef& folder : folders) {
      if (folder.id == *id) {
        setState(folder);
        co_return;
      }
    }
    co_await store->saveSelectedFolderId(std::nullopt, store->session());
  } catch (...) {
  }
}

void SelectedChatFolder::select(ChatFolderDef folder) {
  const QString id = folder.id;
  setState(std::move(folder));
  foundation::spawn(storeSelectionQuietly(store_, id), u"[ChatFolders]"_s);
}

void SelectedChatFolder::forgetStoredSelection() {
  foundation::spawn(storeSelectionQuietly(store_, std::nullopt), u"[ChatFolders]"_s);
}

void SelectedChatFolder::reconcile(const QList<ChatFolderDef>& folders) {
  if (folders.isEmpty()) return;
  const ChatFolderDef held = state();
  for (const ChatFolderDef& folder : folders) {
    if (folder.id == held.id) {
      setState(folder);  // an edit of the selected folder shows at once; the stored id stays
      return;
    }
  }
  ChatFolderDef fallback = builtInAllChatsFolder();
  for (const ChatFolderDef& folder : folders) {
    if (folder.kind == ChatFolderKind::systemAll) {
      fallback = folder;
      break;
    }
  }
  setState(fallback);
  if (held.kind != ChatFolderKind::systemAll) forgetStoredSelection();
}

const foundation::NotifierProvider<SelectedChatFolder> selectedChatFolderProvider =
    foundation::NotifierProvider<SelectedChatFolder>::keepAlive(QStringLiteral("selectedChatFolderProvider"));

}  // namespace halvoren
