// ArchivedChatsController: the archive — the user's archived chats, page by page, with mute, unarchive and
// delete. Every change shows at once and is undone when the server refuses it.
//
//   auto archive = container.read(archivedChatsControllerProvider.notifier());
//   co_await archive->loadMore();                                  // next page, never twice at once
//   if (co_await archive->unarchive(42) == ChatMembershipOutcome::failure) showToast();
//
// The first page is fetched for the current user and the effective chat scope; a new scope reloads it. The
// list is not put into a loading state by refresh(); a failed next page leaves the list as it was.
// Auto-dispose (lives while the archive screen watches it); UI thread only.
#pragma once

#include "app/core/lists/list_scope.h"
#include "app/features/chat/data/group_action_outcome.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_membership_outcome.h"

#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class ProviderContainer;
}

namespace halvoren {

class ChatRepository;

class ArchivedChatsController : public foundation::AsyncNotifier<QList<ChatListItem>> {
 public:
  explicit ArchivedChatsController(foundation::Ref& ref);

  QCoro::Task<QList<ChatListItem>> build() override;

  // Fetches the first page again and shows it (or its error).
  QCoro::Task<> refresh();
  // Appends the next page; nothing while one loads, without more pages, or before the first page.
  QCoro::Task<> loadMore();
  // Only for a chat the archive shows: the server is not asked otherwise.
  QCoro::Task<ChatMembershipOutcome> setMuted(qint64 chatId, bool muted);
  // On success the main chats list refreshes silently.
  QCoro::Task<ChatMembershipOutcome> unarchive(qint64 chatId);
  QCoro::Task<GroupActionOutcome> deleteChat(qint64 chatId);

  bool hasMore() const { return hasMore_; }

 private:
  QCoro::Task<QList<ChatListItem>> fetchFirstPage();
  const QList<ChatListItem>* rows() const { return state().valueOrNull(); }

  foundation::ProviderContainer* container_;
  std::shared_ptr<ChatRepository> repo_;
  std::optional<qint64> meId_;
  std::optional<ListScope> scope_;
  std::optional<QString> nextCursor_;
  bool hasMore_ = false;
  bool loadingMore_ = false;
};

extern const foundation::AsyncNotifierProvider<ArchivedChatsController> archivedChatsControllerProvider;

}  // namespace halvoren
