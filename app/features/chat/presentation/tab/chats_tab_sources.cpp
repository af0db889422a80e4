#include "app/features/chat/presentation/tab/chats_tab_sources.h"

#include "app/features/chat/application/list/chat_list_controller.h"
#include "app/features/chat/application/list_views/archived_chats_controller.h"
#include "app/features/chat/application/list_views/chat_list_lookups.h"

#include "foundation/di/provider_container.h"

#include <memory>

namespace halvoren {

namespace {

// Each operation keeps its notifier alive until it has finished.
QCoro::Task<> tabRefresh(std::shared_ptr<ChatListController> list) { co_await list->refresh(); }
QCoro::Task<> tabSilentRefresh(std::shared_ptr<ChatListController> list) { co_await list->silentRefresh(); }
QCoro::Task<> tabLoadMore(std::shared_ptr<ChatListController> list) { co_await list->loadMore(); }
QCoro::Task<> tabSearchFurther(std::shared_ptr<ChatListController> list) { co_await list->searchFurther(); }
QCoro::Task<ChatMembershipOutcome> tabSetMuted(std::shared_ptr<ChatListController> list, qint64 id, bool on) {
  co_return co_await list->setMuted(id, on);
}
QCoro::Task<ChatMembershipOutcome> tabSetPinned(std::shared_ptr<ChatListController> list, qint64 id,
                                                bool on) {
  co_return co_await list->setPinned(id, on);
}
QCoro::Task<ChatMembershipOutcome> tabArchive(std::shared_ptr<ChatListController> list, qint64 id) {
  co_return co_await list->archive(id);
}
QCoro::Task<GroupActionOutcome> tabDelete(std::shared_ptr<ChatListController> list, qint64 id) {
  co_return co_await list->deleteChat(id);
}
QCoro::Task<> tabRefreshArchive(std::shared_ptr<ArchivedChatsController> archive) {
  co_await archive->refresh();
}

}  // namespace

int watchArchivedChatCount(foundation::Ref& ref) {
  const foundation::AsyncValue<QList<ChatListItem>> archived = ref.watch(archivedChatsControllerProvider);
  return archived.hasValue() ? static_cast<int>(archived.valueOrNull()->size()) : 0;
}

foundation::AsyncValue<QList<ChatListItem>> watchChatsServerSearch(foundation::Ref& ref,
                                                                   const QString& query) {
  return ref.watch(chatListSearchResultsProvider(query));
}

ChatsTabOps chatListTabOps(foundation::Ref& ref) {
  foundation::ProviderContainer* c = &ref.container();
  const auto list = [c] { return c->read(chatListControllerProvider.notifier()); };
  ChatsTabOps ops;
  ops.refresh = [list] { return tabRefresh(list()); };
  ops.silentRefresh = [list] { return tabSilentRefresh(list()); };
  ops.loadMore = [list] { return tabLoadMore(list()); };
  ops.searchFurther = [list] { return tabSearchFurther(list()); };
  ops.noteSearchActive = [list](bool active) { list()->noteSearchActive(active); };
  ops.noteRowCapacity = [list](int rows) { list()->noteRowCapacity(rows); };
  ops.setMuted = [list](qint64 id, bool on) { return tabSetMuted(list(), id, on); };
  ops.setPinned = [list](qint64 id, bool on) { return tabSetPinned(list(), id, on); };
  ops.archive = [list](qint64 id) { return tabArchive(list(), id); };
  ops.deleteChat = [list](qint64 id) { return tabDelete(list(), id); };
  ops.refreshArchive = [c] { return tabRefreshArchive(c->read(archivedChatsControllerProvider.notifier())); };
  return ops;
}

const foundation::Provider<int> chatsTabArchivedCountProvider = foundation::Provider<int>::autoDispose(
    QStringLiteral("chatsTabArchivedCountProvider"), &watchArchivedChatCount);

const foundation::Provider<int> chatsTabIntroRequestsCountProvider = foundation::Provider<int>::autoDispose(
    QStringLiteral("chatsTabIntroRequestsCountProvider"), [](foundation::Ref&) { return 0; });

const foundation::Provider<std::optional<int>> chatsOtherWorkspacesUnreadProvider =
    foundation::Provider<std::optional<int>>::autoDispose(
        QStringLiteral("chatsOtherWorkspacesUnreadProvider"),
        [](foundation::Ref&) { return std::optional<int>(); });

const foundation::Provider<ChatsWorkspaceSwitcher> chatsWorkspaceSwitcherProvider =
    foundation::Provider<ChatsWorkspaceSwitcher>::autoDispose(
        QStringLiteral("chatsWorkspaceSwitcherProvider"),
        [](foundation::Ref&) { return ChatsWorkspaceSwitcher([](QWidget*) {}); });

const foundation::Family<foundation::Provider<foundation::AsyncValue<QList<ChatListItem>>>, QString>
    chatsTabServerSearchProvider =
        foundation::Family<foundation::Provider<foundation::AsyncValue<QList<ChatListItem>>>,
                           QString>::autoDispose(QStringLiteral("chatsTabServerSearchProvider"),
                                                 &watchChatsServerSearch);

const foundation::Provider<ChatsTabOps> chatsTabOpsProvider =
    foundation::Provider<ChatsTabOps>::autoDispose(QStringLiteral("chatsTabOpsProvider"), &chatListTabOps);

}  // namespace halvoren
