// ChatViewHost: what the parts of one open chat view (its realtime applier, outbox bridge, read marker and
// pager) reach of the view that owns them: its key and signed-in user, its state as the view's own steps see
// it, the one way to change that state, and its lifetime. ChatController is the host.
//
//   ChatState next = host_.state();
//   next.isLoadingMore = false;
//   host_.write(std::move(next));            // merged into a slice of publications while one is applied
//
// A part lives inside its host and never longer; a part's coroutine checks the host's lifetime token after
// each await. UI thread only.
#pragma once

#include "app/features/chat/application/conversation/chat_key.h"
#include "app/features/chat/application/conversation/chat_state.h"

#include "foundation/async/lifetime.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

class ChatViewHost {
 public:
  virtual const ChatKey& key() const = 0;
  // None before the view's start knows who is signed in (or when nobody is).
  virtual std::optional<qint64> currentUserId() const = 0;
  virtual const ChatState& state() const = 0;
  virtual void write(ChatState next) = 0;
  virtual bool mounted() const = 0;
  virtual foundation::LifetimeToken lifetimeToken() const = 0;

  // In a thread view, a message that quotes the thread's root shows no quote.
  QList<ChatMessage> stripRootQuotes(QList<ChatMessage> messages) const;
  bool hasMessage(qint64 messageId) const;

 protected:
  ~ChatViewHost() = default;
};

}  // namespace halvoren
