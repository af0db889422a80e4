// ChatController: who is typing in the chat, and telling the chat that the user types.
#include "app/features/chat/application/conversation/chat_controller.h"

#include "app/features/chat/data/chat_repository.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"

namespace halvoren {

void ChatController::onTyping(qint64 userId, const QString& displayName) {
  const QString name = displayName.trimmed();
  if (name.isEmpty()) return;
  ChatState next = state();
  next.typingUsers.insert(userId, name);
  write(std::move(next));
  typerTimers_[userId] = clock_->singleShot(kTypingExpiry, [this, userId] { expireTyper(userId); });
}

void ChatController::expireTyper(qint64 userId) {
  typerTimers_.erase(userId);
  if (!mounted() || !state().typingUsers.contains(userId)) return;
  ChatState next = state();
  next.typingUsers.remove(userId);
  write(std::move(next));
}

void ChatController::notifyTyping() {
  if (!mounted() || !state().canPostMessage || typingThrottle_.isActive()) return;
  typingThrottle_ = clock_->singleShot(kTypingThrottleWindow, [] {});
  // A lost typing signal does not matter: the next keystroke after the window sends another.
  foundation::spawn(
      [repo = repo_, chatId = key_.chatId]() -> QCoro::Task<> {
        try {
          co_await repo->sendTyping(chatId);
        } catch (...) {
        }
      },
      kArea);
}

}  // namespace halvoren
