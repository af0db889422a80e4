// What the chats tab reads besides the rows and folders of chat_list_view_sources.h, and the chats list
// operations it calls. Each provider defaults to the real source (the archive's count, the server search, the
// ChatListController); the counts that other areas own (acquaintance requests, whether the scope filter is
// offered, the other workspaces with unread chats) default to their neutral values until those areas override
// them. Tests and the gallery override them all with plain values.
//
//   const int archived = scope_.read(chatsTabArchivedCountProvider);
//   ChatsTabOps ops = scope_.read(chatsTabOpsProvider);
//   foundation::spawn(ops.refresh(), u"[ChatsTab]"_s);
//
// Auto-dispose; UI thread only.
#pragma once

#include "app/features/chat/data/group_action_outcome.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_membership_outcome.h"

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

// The number of archived chats; 0 while the archive has not loaded.
int watchArchivedChatCount(foundation::Ref& ref);
extern const foundation::Provider<int> chatsTabArchivedCountProvider;

// Incoming acquaintance requests; the contacts area supplies the count.
extern const foundation::Provider<int> chatsTabIntroRequestsCountProvider;

// How many workspaces besides the active one have unread chats; none while unknown.
extern const foundation::Provider<std::optional<int>> chatsOtherWorkspacesUnreadProvider;

// Opens the switcher of the user's workspaces over `context`; the workspace area supplies it.
using ChatsWorkspaceSwitcher = std::function<void(QWidget* context)>;
extern const foundation::Provider<ChatsWorkspaceSwitcher> chatsWorkspaceSwitcherProvider;

// The server's hits for a query (already debounced by the search itself).
foundation::AsyncValue<QList<ChatListItem>> watchChatsServerSearch(foundation::Ref& ref,
                                                                   const QString& query);
extern const foundation::Family<foundation::Provider<foundation::AsyncValue<QList<ChatListItem>>>, QString>
    chatsTabServerSearchProvider;

struct ChatsTabOps {
  std::function<QCoro::Task<>()> refresh;
  std::function<QCoro::Task<>()> silentRefresh;
  std::function<QCoro::Task<>()> loadMore;
  std::function<QCoro::Task<>()> searchFurther;
  std::function<void(bool)> noteSearchActive;
  std::function<void(int)> noteRowCapacity;
  std::function<QCoro::Task<ChatMembershipOutcome>(qint64, bool)> setMuted;
  std::function<QCoro::Task<ChatMembershipOutcome>(qint64, bool)> setPinned;
  std::function<QCoro::Task<ChatMembershipOutcome>(qint64)> archive;
  std::function<QCoro::Task<GroupActionOutcome>(qint64)> deleteChat;
  // The archive reloads after a chat went into it.
  std::function<QCoro::Task<>()> refreshArchive;
};

ChatsTabOps chatListTabOps(foundation::Ref& ref);
extern const foundation::Provider<ChatsTabOps> chatsTabOpsProvider;

}  // namespace halvoren
