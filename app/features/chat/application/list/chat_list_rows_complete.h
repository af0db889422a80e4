// ChatListRowsComplete: whether the chats list holds all its rows, or only the first cached ones while the
// rest of the cache is read after the start's first frame. What sums over every row (the chats badge) waits
// for the whole list rather than show a part of the sum.
//
//   if (!ref.watch(chatListRowsCompleteProvider)) return std::nullopt;   // the rows so far are a part
//
// Keep-alive; starts complete; set by the chats list only. UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

namespace halvoren {

class ChatListRowsComplete : public foundation::StateNotifier<bool> {
 public:
  ChatListRowsComplete() : StateNotifier(true) {}
  void set(bool complete) { setState(complete); }
};

extern const foundation::NotifierProvider<ChatListRowsComplete> chatListRowsCompleteProvider;

}  // namespace halvoren
