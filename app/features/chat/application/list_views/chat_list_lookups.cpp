#include "app/features/chat/application/list_views/chat_list_lookups.h"

#include "app/core/auth/current_user.h"
#include "app/core/lists/effective_chat_scope.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_list_page.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_providers.h"

#include "app/features/chat/data/chat_repository_types.h"
#include "app/features/chat/domain/chat_conversation.h"
#include "foundation/async/clock.h"
#include "foundation/async/completer.h"
#include "foundation/di/clock_provider.h"

#include <memory>

namespace halvoren {

QCoro::Task<QList<ChatListItem>> chatListSearchResults(foundation::Ref ref, QString query) {
  const QString trimmed = query.trimmed();
  if (trimmed.size() < 2) co_return QList<ChatListItem>();
  auto repo = ref.watch(chatRepositoryProvider);
  auto clock = ref.read(foundation::clockProvider);
  // The next query is another member: this one is disposed, which ends the wait without a request.
  foundation::Completer<bool> settled;
  auto timer = std::make_shared<foundation::Timer>(
      clock->singleShot(kChatListSearchDebounce, [settled]() mutable { settled.tryComplete(true); }));
  ref.onDispose([settled, timer]() mutable {
    timer->cancel();
    settled.tryComplete(false);
  });
  auto alive = ref.lifetimeToken();
  if (!co_await settled.future() || !alive) co_return QList<ChatListItem>();

  auto* container = &ref.container();
  const std::optional<qint64> me = co_await container->future(currentUserIdProvider);
  if (!alive) co_return QList<ChatListItem>();
  const ListScope scope = co_await container->future(effectiveChatScopeProvider);
  if (!alive) co_return QList<ChatListItem>();
  ChatListRequest request;
  request.scope = scope;
  request.query = trimmed;
  request.size = kChatListSearchPageSize;
  try {
    ChatListPage page = co_await repo->listChats(me, request);
    co_return std::move(page.items);
  } catch (const ChatException&) {
  }
  co_return QList<ChatListItem>();
}

QCoro::Task<QList<ChatListItem>> commonChats(foundation::Ref ref, qint64 userId) {
  auto repo = ref.watch(chatRepositoryProvider);
  auto me = ref.future(currentUserIdProvider);
  const std::optional<qint64> meId = co_await std::move(me);
  ChatListPage page = co_await repo->listCommonChats(userId, meId);
  co_return std::move(page.items);
}

std::optional<ChatListItem> existingPersonalChatFor(const ChatRows& rows, qint64 userId) {
  for (const ChatListItem& row : rows) {
    if (!row.isGroup() && row.peerUserId() == userId) return row;
  }
  return std::nullopt;
}

QCoro::Task<std::optional<qint64>> personalChatIdFor(foundation::Ref ref, std::optional<qint64> userId) {
  if (!userId) co_return std::nullopt;
  auto repo = ref.watch(chatRepositoryProvider);
  const std::optional<ChatRows> loaded = ref.read(chatListLoadedRowsProvider)();
  if (loaded) {
    if (const auto row = existingPersonalChatFor(*loaded, *userId)) co_return row->id;
  }
  const std::optional<ChatConversation> found = co_await repo->findPersonalChat(*userId);
  if (!found) co_return std::nullopt;
  co_return found->id;
}

const foundation::Provider<ChatListLoadedRows> chatListLoadedRowsProvider =
    foundation::Provider<ChatListLoadedRows>::keepAlive(
        QStringLiteral("chatListLoadedRowsProvider"),
        [](foundation::Ref&) { return ChatListLoadedRows([] { return std::optional<ChatRows>(); }); });

const foundation::FutureFamily<QList<ChatListItem>, QString> chatListSearchResultsProvider =
    foundation::FutureFamily<QList<ChatListItem>, QString>::autoDispose(
        QStringLiteral("chatListSearchResultsProvider"), chatListSearchResults);

const foundation::FutureFamily<QList<ChatListItem>, qint64> commonChatsProvider =
    foundation::FutureFamily<QList<ChatListItem>, qint64>::autoDispose(QStringLiteral("commonChatsProvider"),
                                                                       commonChats);

const foundation::FutureFamily<std::optional<qint64>, std::optional<qint64>> personalChatIdForProvider =
    foundation::FutureFamily<std::optional<qint64>, std::optional<qint64>>::autoDispose(
        QStringLiteral("personalChatIdForProvider"), personalChatIdFor);

}  // namespace halvoren
