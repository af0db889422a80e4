// SelectedChatFolder: the folder the chats list is filtered by. Starts with the built-in all-chats folder,
// restores the stored choice ("chat.folders.selected.v1") in the background, and stays valid as the folder
// list changes.
//
//   container.read(selectedChatFolderProvider.notifier())->select(folder);   // held at once, then stored
//
// Failures of the store are ignored: the folder held in memory stands. Keep-alive; UI thread only.
#pragma once

#include "app/features/chat/domain/folders/chat_folder_def.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

class ChatFoldersStore;

class SelectedChatFolder : public foundation::StateNotifier<ChatFolderDef> {
 public:
  explicit SelectedChatFolder(foundation::Ref& ref);

  void select(ChatFolderDef folder);
  // The held folder again when the list has it (its newest form), else the list's first all-chats folder.
  void reconcile(const QList<ChatFolderDef>& folders);

 private:
  QCoro::Task<> restore();
  void forgetStoredSelection();

  std::shared_ptr<ChatFoldersStore> store_;
};

extern const foundation::NotifierProvider<SelectedChatFolder> selectedChatFolderProvider;

}  // namespace halvoren
