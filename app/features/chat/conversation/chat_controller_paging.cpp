// ChatController: older pages, paging back to a message, and what every server page goes through first.
#include "app/features/chat/conversation/chat_controller.h"

#include "app/features/chat/data/chat_repository.h"

#include <QtCore/QHash>

namespace halvoren {

namespace {

constexpr int kMaxJumpPages = 20;

// The keys of the messages already shown: a page that overlaps them must not show a message twice.
QSet<QString> shownKeys(const QList<ChatMessage>& messages) {
  QSet<QString> keys;
  keys.reserve(messages.size());
  for (const ChatMessage& m : messages) keys.insert(m.localId);
  return keys;
}

}  // namespace

QCoro::Task<> ChatController::loadMore() {
  if (!loadMoreInFlight_) {
    if (!meId_ || !state().hasMore || !state().cursor) co_return;
    loadMoreInFlight_ = std::make_shared<foundation::SharedFuture<>>(loadMorePage());
  }
  std::shared_ptr<foundation::SharedFuture<>> shared = loadMoreInFlight_;
  auto alive = lifetimeToken();
  std::exception_ptr failure;
  try {
    co_await *shared;
  } catch (...) {
    failure = std::current_exception();
  }
  // The first caller back clears the slot, if it still holds this fetch.
  if (alive && loadMoreInFlight_ == shared) loadMoreInFlight_.reset();
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> ChatController::loadMorePage() {
  auto alive = lifetimeToken();
  {
    ChatState next = state();
    next.isLoadingMore = true;
    write(std::move(next));
  }
  std::optional<MessageHistoryPage> page;
  std::exception_ptr failure;
  const std::optional<QString> cursor = state().cursor;
  try {
    page = co_await repo_->loadHistory(key_.chatId, meId_, cursor, key_.threadRootId);
  } catch (const ChatException&) {
    // Refused or offline: the position stays and a later call asks for the same cursor again.
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  ChatState next = state();
  if (page) {
    const QSet<QString> shown = shownKeys(next.messages);
    for (ChatMessage& m : withReadTicks(stripRootQuotes(page->messages))) {
      if (!shown.contains(m.localId)) next.messages.append(std::move(m));
    }
    next.hasMore = page->hasMore;
    next.cursor = page->nextCursor;
  }
  next.isLoadingMore = false;
  write(std::move(next));
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<bool> ChatController::loadUntilMessage(qint64 messageId, foundation::DateTime sentAt) {
  if (hasMessage(messageId)) co_return true;
  auto alive = lifetimeToken();
  for (int i = 0; i < kMaxJumpPages; ++i) {
    if (!alive) co_return false;
    if (!state().hasMore || !state().cursor) break;
    if (!state().messages.isEmpty() && !(sentAt < state().messages.last().sentAt)) {
      co_return hasMessage(messageId);
    }
    const qsizetype before = state().messages.size();
    co_await loadMore();
    if (!alive) co_return false;
    if (hasMessage(messageId)) co_return true;
    if (state().messages.size() == before) co_return false;
  }
  if (!alive) co_return false;
  co_return hasMessage(messageId);
}

bool ChatController::hasMessage(qint64 messageId) const {
  for (const ChatMessage& m : state().messages) {
    if (m.id == messageId) return true;
  }
  return false;
}

QList<ChatMessage> ChatController::withReadTicks(QList<ChatMessage> messages) const {
  for (ChatMessage& m : messages) {
    if (!m.isMine || !m.id || m.status != MessageDeliveryStatus::sent) continue;
    const bool peerRead = peerReadUpTo_ && *peerReadUpTo_ >= *m.id;
    if (peerRead || m.readCount.value_or(0) > 0) m.status = MessageDeliveryStatus::read;
  }
  return messages;
}

QList<ChatMessage> ChatController::stripRootQuotes(QList<ChatMessage> messages) const {
  if (!key_.threadRootId) return messages;
  for (ChatMessage& m : messages) {
    if (m.replyTo && m.replyTo->messageId == *key_.threadRootId) m = m.withoutReplyTo();
  }
  return messages;
}

}  // namespace halvoren
