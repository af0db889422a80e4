#include "app/features/chat/presentation/archive/archive_sources.h"

#include "app/features/chat/application/list_views/archived_chats_controller.h"

#include "foundation/di/provider_container.h"

#include <memory>

namespace halvoren {

namespace {

QCoro::Task<> archiveRefresh(std::shared_ptr<ArchivedChatsController> archive) {
  co_await archive->refresh();
}
QCoro::Task<> archiveLoadMore(std::shared_ptr<ArchivedChatsController> archive) {
  co_await archive->loadMore();
}
QCoro::Task<ChatMembershipOutcome> archiveSetMuted(std::shared_ptr<ArchivedChatsController> archive,
                                                   qint64 id, bool muted) {
  co_return co_await archive->setMuted(id, muted);
}
QCoro::Task<ChatMembershipOutcome> archiveUnarchive(std::shared_ptr<ArchivedChatsController> archive,
                                                    qint64 id) {
  co_return co_await archive->unarchive(id);
}
QCoro::Task<GroupActionOutcome> archiveDelete(std::shared_ptr<ArchivedChatsController> archive, qint64 id) {
  co_return co_await archive->deleteChat(id);
}

}  // namespace

foundation::AsyncValue<QList<ChatListItem>> watchArchivedChats(foundation::Ref& ref) {
  return ref.watch(archivedChatsControllerProvider);
}

ArchivedChatsOps archivedChatsControllerOps(foundation::Ref& ref) {
  foundation::ProviderContainer* c = &ref.container();
  const auto archive = [c] { return c->read(archivedChatsControllerProvider.notifier()); };
  ArchivedChatsOps ops;
  ops.refresh = [archive] { return archiveRefresh(archive()); };
  ops.loadMore = [archive] { return archiveLoadMore(archive()); };
  ops.setMuted = [archive](qint64 id, bool muted) { return archiveSetMuted(archive(), id, muted); };
  ops.unarchive = [archive](qint64 id) { return archiveUnarchive(archive(), id); };
  ops.deleteChat = [archive](qint64 id) { return archiveDelete(archive(), id); };
  return ops;
}

const foundation::Provider<foundation::AsyncValue<QList<ChatListItem>>> archivedChatsViewProvider =
    foundation::Provider<foundation::AsyncValue<QList<ChatListItem>>>::autoDispose(
        QStringLiteral("archivedChatsViewProvider"), &watchArchivedChats);

const foundation::Provider<ArchivedChatsOps> archivedChatsOpsProvider =
    foundation::Provider<ArchivedChatsOps>::autoDispose(QStringLiteral("archivedChatsOpsProvider"),
                                                        &archivedChatsControllerOps);

}  // namespace halvoren
