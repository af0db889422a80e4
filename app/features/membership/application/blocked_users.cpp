#include "app/features/membership/application/blocked_users.h"

#include "app/features/membership/application/member_actions_providers.h"

#include "foundation/async/spawn.h"

namespace halvoren {

BlockedUsersController::BlockedUsersController(foundation::Ref& ref)
    : StateNotifier(QSet<qint64>()), repo_(ref.read(blockedUsersRepositoryProvider)) {
  // A failed first load is logged and leaves the set empty until the next change reloads it.
  foundation::spawn(reload(), QStringLiteral("[Blocks]"));
}

QCoro::Task<> BlockedUsersController::block(qint64 userId) {
  auto repo = repo_;
  auto alive = lifetimeToken();
  co_await repo->block(userId);
  if (!alive) co_return;
  // Known at once; the list that follows names everyone else the server holds.
  QSet<qint64> next = state();
  next.insert(userId);
  setState(std::move(next));
  co_await reload();
}

QCoro::Task<> BlockedUsersController::unblock(qint64 userId) {
  auto repo = repo_;
  auto alive = lifetimeToken();
  co_await repo->unblock(userId);
  if (!alive) co_return;
  QSet<qint64> next = state();
  next.remove(userId);
  setState(std::move(next));
}

QCoro::Task<> BlockedUsersController::reload() {
  auto repo = repo_;
  auto alive = lifetimeToken();
  const QList<api::BlockedUserResponse> users = co_await repo->readAll();
  if (!alive) co_return;
  QSet<qint64> ids;
  for (const auto& blocked : users) ids.insert(blocked.userId);
  if (ids != state()) setState(std::move(ids));
}

const foundation::NotifierProvider<BlockedUsersController> blockedUsersControllerProvider =
    foundation::NotifierProvider<BlockedUsersController>::autoDispose(
        QStringLiteral("blockedUsersControllerProvider"));

const foundation::Provider<QSet<qint64>> blockedUserIdsProvider =
    foundation::Provider<QSet<qint64>>::autoDispose(
        QStringLiteral("blockedUserIdsProvider"),
        [](foundation::Ref& ref) { return ref.watch(blockedUsersControllerProvider); });

}  // namespace halvoren
