#include "app/features/settings/application/blocked_users_list_controller.h"

#include "app/features/membership/application/blocked_users.h"
#include "app/features/membership/application/member_actions_providers.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

BlockedUsersListController::BlockedUsersListController(foundation::Ref& ref)
    : repository_(ref.watch(blockedUsersRepositoryProvider)) {
  // Keeps the set of blocked ids alive while the list is shown, and follows unblocks made elsewhere.
  ref.listen(blockedUsersControllerProvider,
             [this](const std::optional<QSet<qint64>>& previous, const QSet<qint64>& next) {
               if (!previous) return;
               dropUsers([&](qint64 id) { return previous->contains(id) && !next.contains(id); });
             });
}

QCoro::Task<QList<api::BlockedUserResponse>> BlockedUsersListController::build() {
  auto repository = repository_;
  co_return co_await repository->readAll();
}

void BlockedUsersListController::dropUsers(const std::function<bool(qint64)>& gone) {
  const QList<api::BlockedUserResponse>* current = state().valueOrNull();
  if (!current) return;
  QList<api::BlockedUserResponse> next = *current;
  next.removeIf([&](const api::BlockedUserResponse& user) { return gone(user.userId); });
  if (next.size() != current->size()) setData(std::move(next));
}

QCoro::Task<> BlockedUsersListController::unblock(qint64 userId) {
  auto alive = lifetimeToken();
  auto blocks = ref().read(blockedUsersControllerProvider.notifier());
  co_await blocks->unblock(userId);
  if (!alive) co_return;
  if (state().valueOrNull())
    dropUsers([userId](qint64 id) { return id == userId; });
  else
    ref().invalidateSelf();
}

const foundation::AsyncNotifierProvider<BlockedUsersListController> blockedUsersListControllerProvider =
    foundation::AsyncNotifierProvider<BlockedUsersListController>::autoDispose(
        u"blockedUsersListControllerProvider"_s);

}  // namespace halvoren
