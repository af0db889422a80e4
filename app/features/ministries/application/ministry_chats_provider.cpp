#include "app/features/ministries/application/ministry_chats_provider.h"

#include "app/features/ministries/data/ministries_repository.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kMinistryChatsArea = u"[MinistryChats]"_s;

bool anyPending(const QList<MinistryChatLink>& links) {
  return std::any_of(links.cbegin(), links.cend(), [](const MinistryChatLink& l) { return l.isPending(); });
}

}  // namespace

foundation::Duration MinistryChats::pollDelay(int poll) {
  return std::chrono::seconds(1LL << (std::clamp(poll, 1, kMaxPolls) - 1));
}

MinistryChats::MinistryChats(foundation::Ref& ref, const qint64& ministryId)
    : ministryId_(ministryId),
      // Watched: a new repository (a new HTTP client or database) loads the chats again.
      repository_(ref.watch(ministriesRepositoryProvider)),
      clock_(ref.read(foundation::clockProvider)) {}

MinistryChats::~MinistryChats() { timer_.cancel(); }

QCoro::Task<QList<MinistryChatLink>> MinistryChats::build() {
  auto alive = lifetime().token();
  std::shared_ptr<MinistriesRepository> repository = repository_;
  QList<MinistryChatLink> links = co_await repository->listChats(ministryId_);
  if (alive) scheduleRetry(links);
  co_return links;
}

void MinistryChats::onDispose() {
  disposed_ = true;
  timer_.cancel();
}

void MinistryChats::scheduleRetry(const QList<MinistryChatLink>& links) {
  timer_.cancel();
  if (disposed_) return;
  if (!anyPending(links)) {
    pollCount_ = 0;
    return;
  }
  if (pollCount_ >= kMaxPolls) return;
  ++pollCount_;
  timer_ =
      clock_->singleShot(pollDelay(pollCount_), [this] { foundation::spawn(poll(), kMinistryChatsArea); });
}

QCoro::Task<> MinistryChats::poll() {
  timer_ = foundation::Timer();
  if (disposed_) co_return;
  auto alive = lifetime().token();
  std::optional<QList<MinistryChatLink>> fetched;
  try {
    std::shared_ptr<MinistriesRepository> repository = repository_;
    fetched = co_await repository->listChats(ministryId_);
  } catch (...) {
  }
  if (!alive || disposed_) co_return;
  if (fetched) {
    setData(*fetched);
    scheduleRetry(*fetched);
    co_return;
  }
  // A failed poll shows no error: the list stays and the next delay follows.
  const QList<MinistryChatLink>* shown = state().valueOrNull();
  scheduleRetry(shown ? *shown : QList<MinistryChatLink>());
}

const foundation::AsyncNotifierFamily<MinistryChats, qint64> ministryChatsProvider =
    foundation::AsyncNotifierFamily<MinistryChats, qint64>::autoDispose(u"ministryChatsProvider"_s);

}  // namespace halvoren
