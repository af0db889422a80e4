#include "app/features/membership/application/blocked_users.h"

#include "app/core/api/api_providers.h"

#include "foundation/async/spawn.h"

#include "halvoren_api/api/user_block_api.h"

namespace halvoren {

namespace {

// The list is read 100 at a time and no further than 1,000 users: a page shorter than 100 is the last one,
// whatever the page count the server reports.
constexpr qint64 kMaxBlockPages = 10;
constexpr qsizetype kBlockPageSize = 100;

}  // namespace

BlockedUsersController::BlockedUsersController(foundation::Ref& ref)
    : StateNotifier(QSet<qint64>()), api_(std::make_shared<api::UserBlockApi>(ref.read(apiClientProvider))) {
  // A failed first load is logged and leaves the set empty until the next change reloads it.
  foundation::spawn(reload(), QStringLiteral("[Blocks]"));
}

QCoro::Task<> BlockedUsersController::block(qint64 userId) {
  auto api = api_;
  auto alive = lifetimeToken();
  co_await api->blockUser(userId);
  if (!alive) co_return;
  // Known at once; the list that follows names everyone else the server holds.
  QSet<qint64> next = state();
  next.insert(userId);
  setState(std::move(next));
  co_await reload();
}

QCoro::Task<> BlockedUsersController::unblock(qint64 userId) {
  auto api = api_;
  auto alive = lifetimeToken();
  co_await api->unblockUser(userId);
  if (!alive) co_return;
  QSet<qint64> next = state();
  next.remove(userId);
  setState(std::move(next));
}

QCoro::Task<> BlockedUsersController::reload() {
  auto api = api_;
  auto alive = lifetimeToken();
  const QList<api::BlockedUserResponse> users = co_await readBlockedUsers(api);
  if (!alive) co_return;
  QSet<qint64> ids;
  for (const auto& blocked : users) ids.insert(blocked.userId);
  if (ids != state()) setState(std::move(ids));
}

QCoro::Task<QList<api::BlockedUserResponse>> readBlockedUsers(std::shared_ptr<api::UserBlockApi> api) {
  QList<api::BlockedUserResponse> users;
  for (qint64 page = 0; page < kMaxBlockPages; ++page) {
    const auto reply = co_await api->listBlockedUsers(page);
    if (!reply.data || reply.data->data.isEmpty()) break;
    users.append(reply.data->data);
    if (reply.data->data.size() < kBlockPageSize) break;
  }
  co_return users;
}

const foundation::NotifierProvider<BlockedUsersController> blockedUsersControllerProvider =
    foundation::NotifierProvider<BlockedUsersController>::autoDispose(
        QStringLiteral("blockedUsersControllerProvider"));

const foundation::Provider<QSet<qint64>> blockedUserIdsProvider =
    foundation::Provider<QSet<qint64>>::autoDispose(
        QStringLiteral("blockedUserIdsProvider"),
        [](foundation::Ref& ref) { return ref.watch(blockedUsersControllerProvider); });

}  // namespace halvoren
