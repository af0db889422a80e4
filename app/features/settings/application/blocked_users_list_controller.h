// BlockedUsersListController: the users the signed-in user has blocked, with their names and avatars, as the
// blocked-users screen lists them (in the server's order). Unblocking goes through BlockedUsersController,
// so that everything that hides blocked users learns of it; the row then leaves this list without a
// second read.
//
//   scope_.watch(blockedUsersListControllerProvider, [this](const auto& value) { render(value); });
//   co_await container.read(blockedUsersListControllerProvider.notifier())->unblock(42);
//
// unblock fails with the HTTP client's error and leaves the list as it was. Disposed with its last watcher;
// each opening reads afresh. UI thread only.
#pragma once

#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "halvoren_api/model/users_models.h"

#include <QtCore/QList>

#include <functional>
#include <memory>

namespace halvoren {

class BlockedUsersRepository;

class BlockedUsersListController : public foundation::AsyncNotifier<QList<api::BlockedUserResponse>> {
 public:
  explicit BlockedUsersListController(foundation::Ref& ref);

  QCoro::Task<QList<api::BlockedUserResponse>> build() override;

  QCoro::Task<> unblock(qint64 userId);

 private:
  void dropUsers(const std::function<bool(qint64)>& gone);

  std::shared_ptr<BlockedUsersRepository> repository_;
};

extern const foundation::AsyncNotifierProvider<BlockedUsersListController> blockedUsersListControllerProvider;

}  // namespace halvoren
