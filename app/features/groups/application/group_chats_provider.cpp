#include "app/features/groups/application/group_chats_provider.h"

#include "app/features/groups/application/group_chats_refresh.h"
#include "app/features/groups/data/groups_repository.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kGroupChatsArea = u"[GroupChats]"_s;

}  // namespace

bool isPendingGroupChatLink(const GroupChatLink& link) { return !link.chatId && !link.archivedAt; }

foundation::Duration GroupChats::pollDelay(int poll) {
  return std::chrono::seconds(1LL << (std::clamp(poll, 1, kMaxPolls) - 1));
}

GroupChats::GroupChats(foundation::Ref& ref, const qint64& groupId)
    : groupId_(groupId),
      fetch_(ref.watch(groupChatsFetchProvider)),
      clock_(ref.read(foundation::clockProvider)) {
  // The chat actions bump the group's counter after every change; the bump makes a new build.
  ref.watch(groupChatsRefreshProvider(groupId));
}

GroupChats::~GroupChats() { timer_.cancel(); }

QCoro::Task<QList<GroupChatLink>> GroupChats::build() {
  auto alive = lifetime().token();
  QList<GroupChatLink> links = co_await fetch_(groupId_);
  if (alive) scheduleRetry(links);
  co_return links;
}

void GroupChats::onDispose() {
  disposed_ = true;
  timer_.cancel();
}

void GroupChats::scheduleRetry(const QList<GroupChatLink>& links) {
  timer_.cancel();
  if (disposed_) return;
  if (std::none_of(links.cbegin(), links.cend(), isPendingGroupChatLink)) {
    pollCount_ = 0;
    return;
  }
  if (pollCount_ >= kMaxPolls) return;
  ++pollCount_;
  timer_ = clock_->singleShot(pollDelay(pollCount_), [this] { foundation::spawn(poll(), kGroupChatsArea); });
}

QCoro::Task<> GroupChats::poll() {
  timer_ = foundation::Timer();
  if (disposed_) co_return;
  auto alive = lifetime().token();
  std::optional<QList<GroupChatLink>> fetched;
  try {
    fetched = co_await fetch_(groupId_);
  } catch (...) {
  }
  if (!alive || disposed_) co_return;
  if (fetched) {
    setData(*fetched);
    scheduleRetry(*fetched);
    co_return;
  }
  // A failed poll shows no error: the list stays and the next delay follows.
  const QList<GroupChatLink>* shown = state().valueOrNull();
  scheduleRetry(shown ? *shown : QList<GroupChatLink>());
}

const foundation::Provider<GroupChatsFetch> groupChatsFetchProvider =
    foundation::Provider<GroupChatsFetch>::autoDispose(
        u"groupChatsFetchProvider"_s, [](foundation::Ref& ref) {
          std::shared_ptr<GroupsRepository> repository = ref.watch(groupsRepositoryProvider);
          return GroupChatsFetch([repository](qint64 groupId) { return repository->listChats(groupId); });
        });

const foundation::AsyncNotifierFamily<GroupChats, qint64> groupChatsProvider =
    foundation::AsyncNotifierFamily<GroupChats, qint64>::autoDispose(u"groupChatsProvider"_s);

}  // namespace halvoren
