// groupChatsProvider(groupId): a group's chats (GroupChatLink) in the server's order, read again while the
// server is still making one of them: 1, 2, 4, 8 and 16 s after each load ends (TeamChatsNotifier says how).
//
//   scope_.watch(groupChatsProvider(group->id), [this](const AsyncValue<QList<GroupChatLink>>& v) { … });
//   bumpGroupChats(container, groupId);                       // after a create, bind, unbind, …: a new build
//
// Every build (first watch, a bump of groupChatsRefreshProvider, invalidation) starts with a poll count of 0.
// Auto-dispose: when the last watcher goes the timer stops and a poll in flight drops its result. UI thread
// only.
#pragma once

#include "app/core/teams/chats/team_chats_notifier.h"
#include "app/features/groups/domain/group_chat_link.h"

#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/family.h"
#include "foundation/di/provider.h"

namespace halvoren {

// A link whose chat does not exist yet.
bool isPendingGroupChatLink(const GroupChatLink& link);

// The read the provider makes: the repository's listChats (tests give their own).
using GroupChatsFetch = TeamChatsNotifier<GroupChatLink>::Fetch;
extern const foundation::Provider<GroupChatsFetch> groupChatsFetchProvider;

class GroupChats : public TeamChatsNotifier<GroupChatLink> {
 public:
  GroupChats(foundation::Ref& ref, const qint64& groupId);
};

extern const foundation::AsyncNotifierFamily<GroupChats, qint64> groupChatsProvider;

}  // namespace halvoren
