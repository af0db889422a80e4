#include "app/features/chat/list_views/archived_chats_controller.h"

#include "app/core/auth/current_user.h"
#include "app/core/lists/effective_chat_scope.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_providers.h"
#include "app/features/chat/list_views/archive_list_refresh.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

QList<ChatListItem> withoutArchivedChat(QList<ChatListItem> rows, qint64 chatId) {
  rows.removeIf([chatId](const ChatListItem& row) { return row.id == chatId; });
  return rows;
}

qsizetype archivedRowIndex(const QList<ChatListItem>& rows, qint64 chatId) {
  for (qsizetype i = 0; i < rows.size(); ++i) {
    if (rows[i].id == chatId) return i;
  }
  return -1;
}

}  // namespace

ArchivedChatsController::ArchivedChatsController(foundation::Ref& ref)
    : container_(&ref.container()), repo_(ref.watch(chatRepositoryProvider)) {
  auto alive = lifetimeToken();
  ref.listen(
      effectiveChatScopeProvider,
      [this, alive](const std::optional<foundation::AsyncValue<ListScope>>&,
                    const foundation::AsyncValue<ListScope>& next) {
        if (!alive || !next.hasValue() || !scope_ || *next.value() == *scope_) return;
        foundation::spawn(refresh(), u"[ChatArchive]"_s);
      },
      false, [](std::exception_ptr) {});
}

QCoro::Task<QList<ChatListItem>> ArchivedChatsController::build() { return fetchFirstPage(); }

QCoro::Task<QList<ChatListItem>> ArchivedChatsController::fetchFirstPage() {
  auto alive = lifetimeToken();
  auto* container = container_;
  const std::optional<qint64> me = co_await container->future(currentUserIdProvider);
  if (!alive) co_return QList<ChatListItem>();
  const ListScope scope = co_await container->future(effectiveChatScopeProvider);
  if (!alive) co_return QList<ChatListItem>();
  meId_ = me;
  scope_ = scope;
  ChatListRequest request;
  request.scope = scope;
  request.archived = true;
  auto repo = repo_;
  ChatListPage page = co_await repo->listChats(me, request);
  if (!alive) co_return QList<ChatListItem>();
  nextCursor_ = page.nextCursor;
  hasMore_ = page.hasMore;
  co_return std::move(page.items);
}

QCoro::Task<> ArchivedChatsController::refresh() {
  auto alive = lifetimeToken();
  std::exception_ptr failure;
  QList<ChatListItem> rows;
  try {
    rows = co_await fetchFirstPage();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (failure) {
    setError(failure);
  } else {
    setData(std::move(rows));
  }
}

QCoro::Task<> ArchivedChatsController::loadMore() {
  if (loadingMore_ || !mounted() || !hasMore_ || !nextCursor_ || !rows()) co_return;
  auto alive = lifetimeToken();
  loadingMore_ = true;
  ChatListRequest request;
  request.scope = scope_;
  request.archived = true;
  request.cursor = nextCursor_;
  auto repo = repo_;
  std::optional<GroupActionOutcome> refused;
  try {
    co_await repo->deleteChat(chatId);
  } catch (const ChatException& e) {
    refused = groupActionOutcomeOf(e);
  }
  if (!refused) co_return GroupActionOutcome::chatDeleted;
  if (alive) setData(remembered);
  co_return *refused;
}

}  // namespace halvoren
