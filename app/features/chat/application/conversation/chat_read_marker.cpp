#include "app/features/chat/application/conversation/chat_read_marker.h"

#include "app/core/notifications/notification_providers.h"
#include "app/features/chat/application/chat_notification_withdrawal.h"
#include "app/features/chat/application/conversation/own_message_sent.h"
#include "app/features/chat/application/read_watermarks.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_unread_snapshot.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <algorithm>
#include <array>
#include <functional>

namespace halvoren {

using namespace std::chrono_literals;

namespace {

// While messages keep coming to a chat on screen, one read mark a second: each mark is a request, a database
// write and a row update here, and a receipt on every other client of the chat.
constexpr foundation::Duration kMarkInterval = 1s;

// Sends one read mark, retrying a failure after 2, 5 and 15 s unless a higher mark was started meanwhile, and
// tells `answered` once the server has it. Holds what it needs itself: the retries go on after the chat is
// closed.
QCoro::Task<> markReadWithRetry(std::shared_ptr<ChatRepository> repo,
                                std::shared_ptr<foundation::Clock> clock,
                                std::shared_ptr<std::optional<qint64>> lastMarked, qint64 chatId,
                                qint64 messageId, std::function<void()> answered) {
  static constexpr std::array<foundation::Duration, 3> kRetryDelays{2s, 5s, 15s};
  if (!*lastMarked || **lastMarked < messageId) *lastMarked = messageId;
  for (std::size_t retries = 0;; ++retries) {
    bool sent = true;
    try {
      co_await repo->markRead(chatId, messageId);
    } catch (...) {
      sent = false;
    }
    if (sent) {
      answered();
      co_return;
    }
    if (retries == kRetryDelays.size()) co_return;
    co_await clock->delay(kRetryDelays[retries]);
    if (*lastMarked && **lastMarked > messageId) co_return;
  }
}

}  // namespace

ChatReadMarker::ChatReadMarker(ChatViewHost& host, foundation::ProviderContainer* container,
                               std::shared_ptr<ChatRepository> repo, std::shared_ptr<foundation::Clock> clock,
                               std::shared_ptr<ChatReadWatermarks> watermarks, QString area)
    : host_(host),
      container_(container),
      repo_(std::move(repo)),
      clock_(std::move(clock)),
      watermarks_(std::move(watermarks)),
      area_(std::move(area)),
      containerAlive_(container_->lifetimeToken()) {
  gateSubscription_ = container_->listen(gateContextProvider, [this](const auto&, const GateContext&) {
    if (!advanceWaiting_ || !onScreen()) return;
    // Made on the next turn: the gate changes while the screens are still being rearranged.
    waitingAdvance_ = clock_->singleShot(foundation::Duration::zero(), [this] {
      if (advanceWaiting_ && onScreen() && host_.mounted()) advance();
    });
  });
}

bool ChatReadMarker::onScreen() const {
  const GateContext gate = container_->read(gateContextProvider);
  // A thread's page inside the chats pane reports the chat of the pane, not the thread's own: there the
  // window in front is all that is known.
  return gate.isViewing(host_.key().chatId) || (host_.key().threadRootId && gate.foreground);
}

void ChatReadMarker::advance() {
  if (!onScreen()) {
    advanceWaiting_ = true;
    return;
  }
  advanceWaiting_ = false;
  markShown();
}

void ChatReadMarker::rowsShown(qint64 messageId) {
  if (shownUpTo_ && *shownUpTo_ >= messageId) return;
  shownUpTo_ = messageId;
  advance();
}

ChatReadMarker::~ChatReadMarker() {
  // The server's mark only: the container may be going too, and the server's receipt updates the rest.
  if (heldMark_) {
    foundation::spawn(markReadWithRetry(repo_, clock_, lastMarked_, heldChatId_, *heldMark_,
                                        unreadTotalAfterMark(heldChatId_)),
                      area_);
  }
}

std::optional<qint64> ChatReadMarker::newestShown() const {
  if (!reading_ || !shownUpTo_) return std::nullopt;
  // Messages newer than the rows shown (the list stands on older history) wait until the member reaches
  // them; a row shown that is gone (the cache had it, the server's page not) leaves the newest below it.
  for (const ChatMessage& m : host_.state().messages) {
    if (m.id && *m.id <= *shownUpTo_) return m.id;
  }
  return std::nullopt;
}

void ChatReadMarker::markShown() {
  const std::optional<qint64> newest = newestShown();
  if (!newest) return;
  // A page that ends below a mark already sent (an older reply arriving late) never moves the mark back.
  if (*lastMarked_ && **lastMarked_ >= *newest) return;
  if (inInterval_) {
    if (heldMark_ && *heldMark_ >= *newest) return;
    heldMark_ = *newest;
    heldChatId_ = host_.key().chatId;
    // Read here at once, so that the chat's row and the rail show no unread while it is on screen; only the
    // server's mark waits for the interval.
    markLocally(heldChatId_, *newest);
    return;
  }
  sendMark(host_.key().chatId, *newest);
  inInterval_ = true;
  markInterval_ = clock_->singleShot(kMarkInterval, [this] { endInterval(); });
}

void ChatReadMarker::endInterval() {
  inInterval_ = false;
  const std::optional<qint64> held = std::exchange(heldMark_, std::nullopt);
  if (!held || (*lastMarked_ && **lastMarked_ >= *held)) return;
  sendMark(heldChatId_, *held);
  inInterval_ = true;
  markInterval_ = clock_->singleShot(kMarkInterval, [this] { endInterval(); });
}

std::function<void()> ChatReadMarker::unreadTotalAfterMark(qint64 chatId) const {
  // The badge's share of the server's unread total may have been counted before the server had the mark: it
  // is asked again once the server has it (the rows, already read here, do not change again to ask for it),
  // and that total no longer holds the chat's count of the last first page. The mark may be answered after
  // the view and the container are gone.
  return [container = container_, alive = containerAlive_, chatId] {
    if (!alive || container->isDisposed()) return;
    container->read(serverUnreadSnapshotProvider)->readMarkAnswered(chatId);
    container->read(serverUnreadRemainderProvider.notifier())->readMarkAnswered();
  };
}

void ChatReadMarker::sendMark(qint64 chatId, qint64 messageId) {
  foundation::spawn(
      markReadWithRetry(repo_, clock_, lastMarked_, chatId, messageId, unreadTotalAfterMark(chatId)), area_);
  withdrawChatNotifications(*container_, chatId, messageId, area_);
  foundation::spawn(repo_->patchCachedUnread(chatId), area_);
  markLocally(chatId, messageId);
}

void ChatReadMarker::markLocally(qint64 chatId, qint64 messageId) {
  watermarks_->mark(chatId, messageId);
  container_->read(chatReadLocallyProvider)(chatId);
}

void ChatReadMarker::applyPeerRead(qint64 upTo) {
  if (!peerReadUpTo_ || *peerReadUpTo_ < upTo) peerReadUpTo_ = upTo;
  ChatState next = host_.state();
  bool changed = false;
  for (ChatMessage& m : next.messages) {
    if (m.isMine && m.id && *m.id <= upTo && m.status != MessageDeliveryStatus::read) {
      m.status = MessageDeliveryStatus::read;
      changed = true;
    }
  }
  if (changed) host_.write(std::move(next));
}

void ChatReadMarker::applyReadReceipt(const ReadReceiptEvent& receipt) {
  if (receipt.userId != host_.currentUserId().value_or(-2)) applyPeerRead(receipt.lastReadMessageId);
  if (!receipt.previousLastReadMessageId) return;
  ChatState next = host_.state();
  bool changed = false;
  for (ChatMessage& m : next.messages) {
    if (!m.id || !m.readCount || *m.id <= *receipt.previousLastReadMessageId ||
        *m.id > receipt.lastReadMessageId || m.senderId == receipt.userId) {
      continue;
    }
    m.readCount = *m.readCount + 1;
    changed = true;
  }
  if (changed) host_.write(std::move(next));
}

QList<ChatMessage> ChatReadMarker::withReadTicks(QList<ChatMessage> messages) const {
  for (ChatMessage& m : messages) {
    if (!m.isMine || !m.id || m.status != MessageDeliveryStatus::sent) continue;
    const bool peerRead = peerReadUpTo_ && *peerReadUpTo_ >= *m.id;
    if (peerRead || m.readCount.value_or(0) > 0) m.status = MessageDeliveryStatus::read;
  }
  return messages;
}

MessageDeliveryStatus ChatReadMarker::confirmedStatus(const ChatMessage& server) const {
  const bool read = server.id && peerReadUpTo_ && *peerReadUpTo_ >= *server.id;
  return read ? MessageDeliveryStatus::read : MessageDeliveryStatus::sent;
}

}  // namespace halvoren
