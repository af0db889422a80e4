// TeamChatsNotifier<Link>: the notifier behind a team's chats provider (a group's or a ministry's chat links,
// in the server's order). A link the server lists before its chat exists (teamChatLinkIsPending: neither a
// chat id nor an archive time) is waited for: the list is read again 1, 2, 4, 8 and 16 s after each load ends,
// five polls at most, the count starting again once no link is pending; a list with no pending link
// schedules nothing.
//
//   class GroupChats : public TeamChatsNotifier<GroupChatLink> {
//    public:
//     GroupChats(foundation::Ref& ref, const qint64& groupId)
//         : TeamChatsNotifier(ref, groupId, ref.watch(groupChatsFetchProvider), u"[GroupChats]"_s) {}
//   };
//
// A failed first read is the provider's error and starts no polling; a failed poll leaves the list as it was
// and uses up its poll. Every build starts with a count of 0, and at most one poll timer runs per team. When
// the provider is disposed the timer stops and a poll in flight drops its result. UI thread only.
#pragma once

#include "app/core/teams/chats/team_chat_link_rules.h"

#include "foundation/async/clock.h"
#include "foundation/async/duration.h"
#include "foundation/async/spawn.h"
#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/ref.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

inline constexpr int kTeamChatsMaxPolls = 5;

// The wait before poll `poll` (1 to kTeamChatsMaxPolls): 1, 2, 4, 8, 16 s.
foundation::Duration teamChatsPollDelay(int poll);

template <typename Link>
class TeamChatsNotifier : public foundation::AsyncNotifier<QList<Link>> {
 public:
  // The read the notifier makes: the team repository's listChats (tests give their own).
  using Fetch = std::function<QCoro::Task<QList<Link>>(qint64 teamId)>;

  static constexpr int kMaxPolls = kTeamChatsMaxPolls;
  static foundation::Duration pollDelay(int poll) { return teamChatsPollDelay(poll); }

  ~TeamChatsNotifier() override { timer_.cancel(); }

  QCoro::Task<QList<Link>> build() override {
    auto alive = this->lifetime().token();
    QList<Link> links = co_await fetch_(teamId_);
    if (alive) scheduleRetry(links);
    co_return links;
  }

  // Polls scheduled since the list last had no pending link.
  int pollCount() const { return pollCount_; }
  bool isPolling() const { return timer_.isActive(); }

 protected:
  // `area` names the polls in the log of background work.
  TeamChatsNotifier(foundation::Ref& ref, qint64 teamId, Fetch fetch, QString area)
      : teamId_(teamId),
        fetch_(std::move(fetch)),
        clock_(ref.read(foundation::clockProvider)),
        area_(std::move(area)) {}

  void onDispose() override {
    disposed_ = true;
    timer_.cancel();
  }

 private:
  static bool anyPending(const QList<Link>& links) {
    return std::any_of(links.cbegin(), links.cend(),
                       [](const Link& link) { return teamChatLinkIsPending(link); });
  }

  void scheduleRetry(const QList<Link>& links) {
    timer_.cancel();
    if (disposed_) return;
    if (!anyPending(links)) {
      pollCount_ = 0;
      return;
    }
    if (pollCount_ >= kMaxPolls) return;
    ++pollCount_;
    timer_ = clock_->singleShot(pollDelay(pollCount_), [this] { foundation::spawn(poll(), area_); });
  }

  QCoro::Task<> poll() {
    timer_ = foundation::Timer();
    if (disposed_) co_return;
    auto alive = this->lifetime().token();
    std::optional<QList<Link>> fetched;
    try {
      fetched = co_await fetch_(teamId_);
    } catch (...) {
    }
    if (!alive || disposed_) co_return;
    if (fetched) {
      this->setData(*fetched);
      scheduleRetry(*fetched);
      co_return;
    }
    // A failed poll shows no error: the list stays and the next delay follows.
    const QList<Link>* shown = this->state().valueOrNull();
    scheduleRetry(shown ? *shown : QList<Link>());
  }

  qint64 teamId_;
  Fetch fetch_;
  std::shared_ptr<foundation::Clock> clock_;
  QString area_;
  foundation::Timer timer_;
  int pollCount_ = 0;
  bool disposed_ = false;
};

}  // namespace halvoren
