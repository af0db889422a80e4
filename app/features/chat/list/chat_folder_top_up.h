// ChatFolderTopUp: whether the chat list is loading further pages on its own because the selected folder
// shows fewer chats than fit on screen, and whether it stopped at its ceiling (then the chats tab offers to
// search further). The chat list controller sets it; screens watch it.
//
//   scope_.watch(chatFolderTopUpProvider, [this](ChatFolderTopUpStatus s) { showSearchFurther(s == ceiling);
//   });
//
// Kept alive for the container's life. UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

namespace halvoren {

enum class ChatFolderTopUpStatus { idle, running, ceiling };

class ChatFolderTopUp : public foundation::StateNotifier<ChatFolderTopUpStatus> {
 public:
  ChatFolderTopUp() : StateNotifier(ChatFolderTopUpStatus::idle) {}
  void set(ChatFolderTopUpStatus status) { setState(status); }
};

inline const auto chatFolderTopUpProvider =
    foundation::NotifierProvider<ChatFolderTopUp>::keepAlive(QStringLiteral("chatFolderTopUpProvider"));

}  // namespace halvoren
