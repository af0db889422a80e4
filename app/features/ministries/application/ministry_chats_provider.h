// ministryChatsProvider(ministryId): a ministry's bound chats (MinistryChatLink) in the server's order. A link
// the server lists before its chat exists (MinistryChatLink::isPending) is waited for: the list is read again
// 1, 2, 4, 8 and 16 s after each load ends, five polls at most, the count starting again once no link is
// pending; a list with no pending link schedules nothing.
//
//   scope_.watch(ministryChatsProvider(ministry.id), [this](const AsyncValue<QList<MinistryChatLink>>& v) { … });
//
// A failed first read is the provider's error and starts no polling; a failed poll leaves the list as it was
// and uses up its poll. Every build (first watch, invalidation) starts with a count of 0, and at most one poll
// timer runs per ministry. Auto-dispose: when the last watcher goes the timer stops and a poll in flight drops
// its result. UI thread only.
#pragma once

#include "app/features/ministries/domain/ministry_chat_link.h"

#include "foundation/async/duration.h"
#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/family.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

namespace foundation {
class Clock;
}

class MinistriesRepository;

class MinistryChats : public foundation::AsyncNotifier<QList<MinistryChatLink>> {
 public:
  static constexpr int kMaxPolls = 5;
  // The wait before poll `poll` (1 to 5): 1, 2, 4, 8, 16 s.
  static foundation::Duration pollDelay(int poll);

  MinistryChats(foundation::Ref& ref, const qint64& ministryId);
  ~MinistryChats() override;

  QCoro::Task<QList<MinistryChatLink>> build() override;

  // Polls scheduled since the list last had no pending link.
  int pollCount() const { return pollCount_; }
  bool isPolling() const { return timer_.isActive(); }

 protected:
  void onDispose() override;

 private:
  void scheduleRetry(const QList<MinistryChatLink>& links);
  QCoro::Task<> poll();

  qint64 ministryId_;
  std::shared_ptr<MinistriesRepository> repository_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer timer_;
  int pollCount_ = 0;
  bool disposed_ = false;
};

extern const foundation::AsyncNotifierFamily<MinistryChats, qint64> ministryChatsProvider;

}  // namespace halvoren
