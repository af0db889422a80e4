#include "app/features/chat/application/list_views/archived_chats_controller.h"

#include "app/core/auth/current_user.h"
#include "app/core/lists/effective_chat_scope.h"
#include "app/features/chat/application/list_views/archive_list_refresh.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_list_page.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_providers.h"

#include "app/features/chat/data/chat_repository_types.h"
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
  std::exception_ptr failure;
  std::optional<ChatListPage> page;
  try {
    page = co_await repo->listChats(meId_, request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  loadingMore_ = false;
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const ChatException&) {
      co_return;  // the list stays as it was; the next scroll tries again
    }
  }
  nextCursor_ = page->nextCursor;
  hasMore_ = page->hasMore;
  if (!rows()) co_return;
  QList<ChatListItem> next = *rows();
  // A row that moved between pages while they were fetched is shown once, where it was first listed.
  for (const ChatListItem& row : page->items) {
    if (archivedRowIndex(next, row.id) < 0) next.append(row);
  }
  setData(std::move(next));
}

QCoro::Task<ChatMembershipOutcome> ArchivedChatsController::setMuted(qint64 chatId, bool muted) {
  if (!rows()) co_return ChatMembershipOutcome::failure;
  const qsizetype index = archivedRowIndex(*rows(), chatId);
  if (index < 0) co_return ChatMembershipOutcome::failure;
  auto alive = lifetimeToken();
  const ChatListItem remembered = rows()->at(index);
  QList<ChatListItem> changed = *rows();
  changed[index].editAbout().muted = muted;
  setData(std::move(changed));

  ChatMembershipChange change;
  change.muted = muted;
  auto repo = repo_;
  std::exception_ptr failure;
  try {
    co_await repo->updateMembership(chatId, change);
    co_return ChatMembershipOutcome::success;
  } catch (const ChatException&) {
    failure = std::current_exception();
  }
  if (alive && rows()) {
    const qsizetype now = archivedRowIndex(*rows(), chatId);
    if (now >= 0) {
      QList<ChatListItem> restored = *rows();
      restored[now] = remembered;
      setData(std::move(restored));
    }
  }
  co_return ChatMembershipOutcome::failure;
}

QCoro::Task<ChatMembershipOutcome> ArchivedChatsController::unarchive(qint64 chatId) {
  if (!rows()) co_return ChatMembershipOutcome::failure;
  auto alive = lifetimeToken();
  const QList<ChatListItem> remembered = *rows();
  setData(withoutArchivedChat(remembered, chatId));

  ChatMembershipChange change;
  change.archived = false;
  auto repo = repo_;
  auto* container = container_;
  bool refused = false;
  try {
    co_await repo->updateMembership(chatId, change);
  } catch (const ChatException&) {
    refused = true;
  }
  if (!refused) {
    // The chats list may be gone with its screen; its refresh is not awaited.
    if (alive) container->read(archiveListRefreshProvider)();
    co_return ChatMembershipOutcome::success;
  }
  if (alive) setData(remembered);
  co_return ChatMembershipOutcome::failure;
}

QCoro::Task<GroupActionOutcome> ArchivedChatsController::deleteChat(qint64 chatId) {
  if (!rows()) co_return GroupActionOutcome::failure;
  auto alive = lifetimeToken();
  const QList<ChatListItem> remembered = *rows();
  setData(withoutArchivedChat(remembered, chatId));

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

const foundation::AsyncNotifierProvider<ArchivedChatsController> archivedChatsControllerProvider =
    foundation::AsyncNotifierProvider<ArchivedChatsController>::autoDispose(
        QStringLiteral("archivedChatsControllerProvider"));

}  // namespace halvoren
