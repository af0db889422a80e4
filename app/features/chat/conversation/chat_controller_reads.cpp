// ChatController: read marks sent to the server, the peer's reading, read receipts and typing.
#include "app/features/chat/conversation/chat_controller.h"

#include "app/features/chat/application/chat_notification_withdrawal.h"
#include "app/features/chat/application/read_watermarks.h"
#include "app/features/chat/conversation/own_message_sent.h"
#include "app/features/chat/data/chat_repository.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <array>

namespace halvoren {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Sends one read mark, retrying a failure after 2, 5 and 15 s unless a higher mark was started meanwhile.
// Holds what it needs itself: the retries go on after the chat is closed.
QCoro::Task<> markReadWithRetry(std::shared_ptr<ChatRepository> repo,
                                std::shared_ptr<foundation::Clock> clock,
                                std::shared_ptr<std::optional<qint64>> lastMarked, qint64 chatId,
                                qint64 messageId) {
  static constexpr std::array<foundation::Duration, 3> kRetryDelays{2s, 5s, 15s};
  if (!*lastMarked || **lastMarked < messageId) *lastMarked = messageId;
  for (std::size_t retries = 0;; ++retries) {
    bool sent = true;
    try {
      co_await repo->markRead(chatId, messageId);
    } catch (...) {
      sent = false;
    }
    if (sent || retries == kRetryDelays.size()) co_return;
    co_await clock->delay(kRetryDelays[retries]);
    if (*lastMarked && **lastMarked > messageId) co_return;
  }
}

}  // namespace

void ChatController::advanceReadMarker() {
  const std::optional<qint64> newest = state().newestServerId();
  if (!newest) return;
  // A page that ends below a mark already sent (an older reply arriving late) never moves the mark back.
  if (*lastMarkedReadId_ && **lastMarkedReadId_ > *newest) return;
  foundation::spawn(markReadWithRetry(repo_, clock_, lastMarkedReadId_, key_.chatId, *newest), kArea);
  withdrawNotifications(*newest);
  watermarks_->mark(key_.chatId, *newest);
  foundation::spawn(repo_->patchCachedUnread(key_.chatId), kArea);
  container_->read(chatReadLocallyProvider)(key_.chatId);
}

void ChatController::withdrawNotifications(qint64 upTo) {
  withdrawChatNotifications(*container_, key_.chatId, upTo, kArea);
}

void ChatController::applyPeerRead(qint64 upTo) {
  if (!peerReadUpTo_ || *peerReadUpTo_ < upTo) peerReadUpTo_ = upTo;
  ChatState next = state();
  bool changed = false;
  for (ChatMessage& m : next.messages) {
    if (m.isMine && m.id && *m.id <= upTo && m.status != MessageDeliveryStatus::read) {
      m.status = MessageDeliveryStatus::read;
      changed = true;
    }
  }
  if (changed) write(std::move(next));
}

void ChatController::applyReadReceipt(const ReadReceiptEvent& receipt) {
  if (receipt.userId != meId_.value_or(-2)) applyPeerRead(receipt.lastReadMessageId);
  if (!receipt.previousLastReadMessageId) return;
  ChatState next = state();
  bool changed = false;
  for (ChatMessage& m : next.messages) {
    if (!m.id || !m.readCount || *m.id <= *receipt.previousLastReadMessageId ||
        *m.id > receipt.lastReadMessageId || m.senderId == receipt.userId) {
      continue;
    }
    m.readCount = *m.readCount + 1;
    changed = true;
  }
  if (changed) write(std::move(next));
}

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
