#include "app/features/settings/application/blocked_users_list_controller.h"

#include "app/core/api/api_providers.h"
#include "app/features/membership/application/blocked_users.h"

#include "halvoren_api/api/user_block_api.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

BlockedUsersListController::BlockedUsersListController(foundation::Ref& ref)
    : api_(std::make_shared<api::UserBlockApi>(ref.watch(apiClientProvider))) {
  // Keeps the set of blocked ids alive while the list is shown, and follows unblocks made elsewhere.
  ref.listen(blockedUsersControllerProvider,
             [this](const std::optional<QSet<qint64>>& previous, const QSet<qint64>& next) {
               if (!previous) return;
               dropUsers([&](qint64 id) { return previous->contains(id) && !next.contains(id); });
             });
}

QCoro::Task<QList<api::BlockedUserResponse>> BlockedUsersListController::build() {
  co_return co_await readBlockedUsers(api_);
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
