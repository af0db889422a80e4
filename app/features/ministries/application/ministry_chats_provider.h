// ministryChatsProvider(ministryId): a ministry's bound chats (MinistryChatLink) in the server's order. A link
// the server lists before its chat exists (MinistryChatLink::isPending) is waited for: TeamChatsNotifier reads
// the list again 1, 2, 4, 8 and 16 s after each load ends.
//
//   scope_.watch(ministryChatsProvider(ministry.id), [this](const AsyncValue<QList<MinistryChatLink>>& v) { … });
//
// Every build (first watch, invalidation) starts with a poll count of 0. Auto-dispose: when the last watcher
// goes the timer stops and a poll in flight drops its result. UI thread only.
#pragma once

#include "app/core/teams/chats/team_chats_notifier.h"
#include "app/features/ministries/domain/ministry_chat_link.h"

#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/family.h"
#include "foundation/di/provider.h"

namespace halvoren {

// The read the provider makes: the repository's listChats (tests give their own).
using MinistryChatsFetch = TeamChatsNotifier<MinistryChatLink>::Fetch;
extern const foundation::Provider<MinistryChatsFetch> ministryChatsFetchProvider;

class MinistryChats : public TeamChatsNotifier<MinistryChatLink> {
 public:
  MinistryChats(foundation::Ref& ref, const qint64& ministryId);
};

extern const foundation::AsyncNotifierFamily<MinistryChats, qint64> ministryChatsProvider;

}  // namespace halvoren
