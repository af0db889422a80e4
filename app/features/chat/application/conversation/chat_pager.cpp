#include "app/features/chat/application/conversation/chat_pager.h"

#include "app/features/chat/application/conversation/chat_newest_bound.h"
#include "app/features/chat/application/conversation/chat_read_marker.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_types.h"
#include "app/features/chat/data/message_history_page.h"
#include "app/features/chat/domain/first_unread_message.h"

#include <QtCore/QSet>

namespace halvoren {

namespace {

constexpr int kMaxJumpPages = 20;
// A chat left for a day can hold thousands of unread messages, and each one older than the first page would
// otherwise be read unseen by the first mark: paging back goes further for them than for a jump (5,000
// messages; past that the divider stands on the oldest message paged in).
constexpr int kMaxUnreadPages = 100;

// The keys of the messages already shown: a page that overlaps them must not show a message twice.
QSet<QString> shownKeys(const QList<ChatMessage>& messages) {
  QSet<QString> keys;
  keys.reserve(messages.size());
  for (const ChatMessage& m : messages) keys.insert(m.localId);
  return keys;
}

}  // namespace

ChatPager::ChatPager(ChatViewHost& host, std::shared_ptr<ChatRepository> repo,
                     const ChatReadMarker& readMarker, ChatNewestBound& bound)
    : host_(host), repo_(std::move(repo)), readMarker_(readMarker), bound_(bound) {}

QCoro::Task<> ChatPager::loadMore() {
  if (!inFlight_) {
    const ChatState& s = host_.state();
    if (!host_.currentUserId() || !s.hasMore || !s.cursor) co_return;
    inFlight_ = std::make_shared<foundation::SharedFuture<>>(loadPage());
  }
  std::shared_ptr<foundation::SharedFuture<>> shared = inFlight_;
  auto alive = host_.lifetimeToken();
  std::exception_ptr failure;
  try {
    co_await *shared;
  } catch (...) {
    failure = std::current_exception();
  }
  // The first caller back clears the slot, if it still holds this fetch.
  if (alive && inFlight_ == shared) inFlight_.reset();
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> ChatPager::loadPage() {
  auto alive = host_.lifetimeToken();
  {
    ChatState next = host_.state();
    next.isLoadingMore = true;
    host_.write(std::move(next));
  }
  std::optional<MessageHistoryPage> page;
  std::exception_ptr failure;
  const std::optional<QString> cursor = host_.state().cursor;
  const ChatKey key = host_.key();
  const std::optional<qint64> me = host_.currentUserId();
  try {
    page = co_await repo_->loadHistory(key.chatId, me, cursor, key.threadRootId);
  } catch (const ChatException&) {
    // Refused or offline: the position stays and a later call asks for the same cursor again.
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  ChatState next = host_.state();
  // A newest page that started the list over meanwhile took the paging position: this page no longer joins
  // what is shown.
  if (page && next.cursor == cursor) {
    const QSet<QString> shown = shownKeys(next.messages);
    for (ChatMessage& m : readMarker_.withReadTicks(host_.stripRootQuotes(page->messages))) {
      if (!shown.contains(m.localId)) next.messages.append(std::move(m));
    }
    next.hasMore = page->hasMore;
    next.cursor = page->nextCursor;
    bound_.notePage(page->messages, page->hasMore, page->nextCursor);
  }
  next.isLoadingMore = false;
  host_.write(std::move(next));
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<bool> ChatPager::loadUntilMessage(qint64 messageId, foundation::DateTime sentAt) {
  if (host_.hasMessage(messageId)) co_return true;
  auto alive = host_.lifetimeToken();
  ++jumps_;
  std::exception_ptr failure;
  bool found = false;
  try {
    found = co_await pageBackUntil(
        [this, messageId, sentAt] {
          if (host_.hasMessage(messageId)) return Reach::reached;
          const QList<ChatMessage>& loaded = host_.state().messages;
          // Loaded back to its time without it: it is not in the history.
          return !loaded.isEmpty() && !(sentAt < loaded.last().sentAt) ? Reach::passed : Reach::further;
        },
        kMaxJumpPages);
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive) --jumps_;
  if (failure) std::rethrow_exception(failure);
  co_return found;
}

QCoro::Task<bool> ChatPager::loadUntilFirstUnread(int unreadCount) {
  const auto reach = [this, unreadCount] {
    return firstUnreadIndex(host_.state().messages, unreadCount) ? Reach::reached : Reach::further;
  };
  if (unreadCount <= 0 || reach() == Reach::reached) co_return true;
  auto alive = host_.lifetimeToken();
  ++jumps_;
  std::exception_ptr failure;
  bool found = false;
  try {
    found = co_await pageBackUntil(reach, kMaxUnreadPages);
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive) --jumps_;
  if (failure) std::rethrow_exception(failure);
  co_return found;
}

QCoro::Task<bool> ChatPager::pageBackUntil(std::function<Reach()> reach, int maxPages) {
  auto alive = host_.lifetimeToken();
  for (int i = 0; i < maxPages; ++i) {
    if (!alive) co_return false;
    const Reach now = reach();
    if (now != Reach::further) co_return now == Reach::reached;
    const ChatState& s = host_.state();
    if (!s.hasMore || !s.cursor) break;
    const qsizetype before = s.messages.size();
    co_await loadMore();
    if (!alive) co_return false;
    if (host_.state().messages.size() == before) co_return reach() == Reach::reached;
  }
  if (!alive) co_return false;
  co_return reach() == Reach::reached;
}

}  // namespace halvoren
