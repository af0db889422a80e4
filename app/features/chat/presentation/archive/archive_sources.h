// What the archive screen reads and calls: the archived chats (the ArchivedChatsController's value) and its
// paging and row operations. The defaults are the real controller; tests and the gallery override both with
// plain values.
//
//   scope_.watch(archivedChatsViewProvider, [this](const AsyncValue<QList<ChatListItem>>& v) { render(v); });
//   foundation::spawn(scope_.read(archivedChatsOpsProvider).loadMore(), u"[Archive]"_s);
//
// Auto-dispose; UI thread only.
#pragma once

#include "app/features/chat/data/group_action_outcome.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_membership_outcome.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QList>

#include <functional>

namespace halvoren {

foundation::AsyncValue<QList<ChatListItem>> watchArchivedChats(foundation::Ref& ref);
extern const foundation::Provider<foundation::AsyncValue<QList<ChatListItem>>> archivedChatsViewProvider;

struct ArchivedChatsOps {
  // The first page again (the screen's pull to refresh); completes when it has arrived or failed.
  std::function<QCoro::Task<>()> refresh;
  std::function<QCoro::Task<>()> loadMore;
  std::function<QCoro::Task<ChatMembershipOutcome>(qint64, bool)> setMuted;
  std::function<QCoro::Task<ChatMembershipOutcome>(qint64)> unarchive;
  std::function<QCoro::Task<GroupActionOutcome>(qint64)> deleteChat;
};

ArchivedChatsOps archivedChatsControllerOps(foundation::Ref& ref);
extern const foundation::Provider<ArchivedChatsOps> archivedChatsOpsProvider;

}  // namespace halvoren
