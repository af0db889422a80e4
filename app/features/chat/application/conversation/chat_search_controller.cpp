#include "app/features/chat/application/conversation/chat_search_controller.h"

#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_providers.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

namespace halvoren {

using namespace Qt::StringLiterals;

ChatSearchController::ChatSearchController(foundation::Ref& ref, qint64 chatId)
    : StateNotifier(ChatSearchState{}),
      chatId_(chatId),
      repo_(ref.watch(chatRepositoryProvider)),
      clock_(ref.read(foundation::clockProvider)) {}

void ChatSearchController::open() {
  if (state().isOpen) return;
  ChatSearchState next = state();
  next.isOpen = true;
  setState(std::move(next));
}

void ChatSearchController::setQuery(const QString& query) {
  if (query == state().query) return;
  const quint64 generation = ++generation_;
  debounce_.cancel();
  ChatSearchState next = state();
  next.query = query;
  next.matches.clear();
  next.index = 0;
  next.hasMore = false;
  next.failed = false;
  if (next.isQueryActionable()) {
    next.isLoading = true;
    setState(std::move(next));
    debounce_ = clock_->singleShot(kDebounce, [this, trimmed = query.trimmed(), generation] {
      foundation::spawn(fetchFirstPage(trimmed, generation), u"[ChatSearch]"_s);
    });
    return;
  }
  next.isOpen = true;
  next.isLoading = false;
  next.cursor.reset();
  setState(std::move(next));
}

QCoro::Task<> ChatSearchController::fetchFirstPage(QString query, quint64 generation) {
  auto alive = lifetimeToken();
  const std::optional<QString> noCursor;
  const MessageSearchPage page = co_await repo_->searchChatMessages(chatId_, query, noCursor);
  if (!alive || generation != generation_) co_return;
  ChatSearchState next = state();
  next.matches = page.matches;
  next.index = 0;
  next.isLoading = false;
  next.hasMore = page.hasMore;
  next.cursor = page.nextCursor;
  next.failed = page.failed;
  setState(std::move(next));
}

void ChatSearchController::newer() {
  if (state().index <= 0) return;
  ChatSearchState next = state();
  --next.index;
  setState(std::move(next));
}

void ChatSearchController::older() {
  if (state().index + 1 < state().matches.size()) {
    ChatSearchState next = state();
    ++next.index;
    setState(std::move(next));
    return;
  }
  if (!state().hasMore || state().isLoading || !state().cursor) return;
  const quint64 generation = ++generation_;
  ChatSearchState next = state();
  next.isLoading = true;
  const QString cursor = *next.cursor;
  setState(std::move(next));
  foundation::spawn(fetchNextPage(state().query.trimmed(), cursor, generation), u"[ChatSearch]"_s);
}

QCoro::Task<> ChatSearchController::fetchNextPage(QString query, QString cursor, quint64 generation) {
  auto alive = lifetimeToken();
  const std::optional<QString> after = cursor;
  const MessageSearchPage page = co_await repo_->searchChatMessages(chatId_, query, after);
  if (!alive || generation != generation_) co_return;
  ChatSearchState next = state();
  next.matches.append(page.matches);
  if (!page.matches.isEmpty()) ++next.index;
  next.isLoading = false;
  next.hasMore = page.hasMore;
  next.cursor = page.nextCursor;
  next.failed = page.failed;
  setState(std::move(next));
}

void ChatSearchController::close() {
  ++generation_;
  debounce_.cancel();
  setState(ChatSearchState{});
}

const foundation::NotifierFamily<ChatSearchController, qint64> chatSearchControllerProvider =
    foundation::NotifierFamily<ChatSearchController, qint64>::autoDispose(
        QStringLiteral("chatSearchControllerProvider"));

}  // namespace halvoren
