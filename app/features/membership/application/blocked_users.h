// BlockedUsersController: the users the signed-in user has blocked, loaded from the server when first asked
// for, and blocking one more. blockedUserIdsProvider gives their ids, a new set after each change.
//
//   const QSet<qint64>& blocked = ref.watch(blockedUserIdsProvider);      // leave their messages out
//   co_await container.read(blockedUsersControllerProvider.notifier())->block(userId);
//
// block() blocks on the server and then reloads the list; unblock() drops the user once the server agreed.
// Their failures reach the caller and change nothing. A failed load keeps what was known. Disposed when
// nothing watches it (the next sign-in loads afresh). UI thread only.
#pragma once

#include "app/features/membership/data/blocked_users_repository.h"

#include "foundation/async/task.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/state_notifier.h"
#include "halvoren_api/model/users_models.h"

#include <QtCore/QList>
#include <QtCore/QSet>

#include <memory>

namespace halvoren {

class BlockedUsersController : public foundation::StateNotifier<QSet<qint64>> {
 public:
  explicit BlockedUsersController(foundation::Ref& ref);

  QCoro::Task<> block(qint64 userId);
  // Unblocks on the server, then drops the user from the set without reading the list again.
  QCoro::Task<> unblock(qint64 userId);
  // Reads every page of the list; failures reach the caller.
  QCoro::Task<> reload();

 private:
  std::shared_ptr<BlockedUsersRepository> repo_;
};

extern const foundation::NotifierProvider<BlockedUsersController> blockedUsersControllerProvider;

extern const foundation::Provider<QSet<qint64>> blockedUserIdsProvider;

}  // namespace halvoren
