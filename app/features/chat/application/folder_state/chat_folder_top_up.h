// ChatFolderTopUp: the status of the chats list's folder top-up, published by the chats list and shown by
// the chats screen ("loading more chats…", "showing the first pages only").
//
//   container.read(chatFolderTopUpProvider.notifier())->set(ChatFolderTopUpStatus::running);
//
// Keep-alive; starts idle and changes only through set(). UI thread only.
#pragma once

#include "app/features/chat/application/folder_state/chat_folder_display_prefs.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

namespace halvoren {

class ChatFolderTopUp : public foundation::StateNotifier<ChatFolderTopUpStatus> {
 public:
  ChatFolderTopUp() : StateNotifier(ChatFolderTopUpStatus::idle) {}
  void set(ChatFolderTopUpStatus status) { setState(status); }
};

extern const foundation::NotifierProvider<ChatFolderTopUp> chatFolderTopUpProvider;

}  // namespace halvoren
