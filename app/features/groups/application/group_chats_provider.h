// groupChatsProvider(groupId): a group's chats (GroupChatLink) in the server's order. A chat that the server
// lists before it exists (neither a chat id nor an archive time: pending) is waited for: the list is read
// again 1, 2, 4, 8 and 16 s after each load ends — five polls at most, the count starting again once no link
// is pending — and a list with no pending link schedules nothing.
//
//   scope_.watch(groupChatsProvider(group->id), [this](const AsyncValue<QList<GroupChatLink>>& v) { … });
//   bumpGroupChats(container, groupId);                       // after a create, bind, unbind, …: a new build
//
// A failed first read is the provider's error and starts no polling; a failed poll leaves the list shown as
// it was and uses up its poll. Every build (first watch, a bump of groupChatsRefreshProvider, invalidation)
// starts with a count of 0, and at most one poll timer runs per group. Auto-dispose: when the last watcher goes the timer stops and a poll in
// flight drops its result. UI thread only.
#pragma once

#include "app/features/groups/domain/group_chat_link.h"

#include "foundation/async/duration.h"
#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/family.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>

#include <functional>
#include <memory>

namespace halvoren {

namespace foundation {
class Clock;
}

// A link whose chat does not exist yet.
bool isPendingGroupChatLink(const GroupChatLink& link);

// The read the provider makes: the repository's listChats (tests give their own).
using GroupChatsFetch = std::function<QCoro::Task<QList<GroupChatLink>>(qint64 groupId)>;
extern const foundation::Provider<GroupChatsFetch> groupChatsFetchProvider;

class GroupChats : public foundation::AsyncNotifier<QList<GroupChatLink>> {
 public:
  static constexpr int kMaxPolls = 5;
  // The wait before poll `poll` (1 to 5): 1, 2, 4, 8, 16 s.
  static foundation::Duration pollDelay(int poll);

  GroupChats(foundation::Ref& ref, const qint64& groupId);
  ~GroupChats() override;

  QCoro::Task<QList<GroupChatLink>> build() override;

  // Polls scheduled since the list last had no pending link.
  int pollCount() const { return pollCount_; }
  bool isPolling() const { return timer_.isActive(); }

 protected:
  void onDispose() override;

 private:
  void scheduleRetry(const QList<GroupChatLink>& links);
  QCoro::Task<> poll();

  qint64 groupId_;
  GroupChatsFetch fetch_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer timer_;
  int pollCount_ = 0;
  bool disposed_ = false;
};

extern const foundation::AsyncNotifierFamily<GroupChats, qint64> groupChatsProvider;

}  // namespace halvoren
