// AppGroupUnreadSync: mirrors the unread total (list + server remainder + task attention), the task attention
// count and the chats' avatars into the app-group store, and notices a sign-in as another user by the store's
// avatar owner (then the mirrored avatars are cleared). On the desktop the store is inert, so this has no
// visible effect; it is kept so that a platform with a store needs only a store.
//
//   container.read(appGroupUnreadSyncProvider);    // start-up step "appGroupUnreadSync"
//
// Driven by appGroupUnreadSyncProvider (notification_providers.h), which is rebuilt on every change of the
// session, the task attention count, the remainder and the foreground flag. Failures are ignored row by row.
// UI thread only; running work keeps it alive.
#pragma once

#include "app/core/notifications/app_group_store.h"
#include "app/core/notifications/chat_activity.h"
#include "app/core/platform/secure/token_store.h"
#include "app/core/storage/media_cache/cache_manager.h"

#include "foundation/async/shared_future.h"

#include "foundation/async/task.h"

#include <QtCore/QSet>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class AppGroupUnreadSync : public std::enable_shared_from_this<AppGroupUnreadSync> {
 public:
  struct Dependencies {
    std::shared_ptr<foundation::Clock> clock;
    std::shared_ptr<AppGroupStore> store;
    std::shared_ptr<CacheManager> avatarCache;                // may be null
    std::function<std::shared_ptr<TokenStore>()> tokenStore;  // may throw when there is none
  };

  explicit AppGroupUnreadSync(Dependencies dependencies) : deps_(std::move(dependencies)) {}

  // Signed out or without a workspace: everything mirrored goes back to 0 and the sets are forgotten.
  void signedOut();
  // Signed in: takes the counts and starts the owner reconciliation (at most 5 s).
  void signedIn(qint64 taskAttention, qint64 remainder);
  // Writes the totals and the rows' avatars, after the owner reconciliation.
  QCoro::Task<> mirror(QList<ChatRowSummary> rows);

 private:
  static QCoro::Task<> reconcileOwner(std::shared_ptr<AppGroupUnreadSync> self);
  static QCoro::Task<> reconcileOwnerWithin(std::shared_ptr<AppGroupUnreadSync> self);
  static QCoro::Task<> mirrorWith(std::shared_ptr<AppGroupUnreadSync> self, QList<ChatRowSummary> rows);

  Dependencies deps_;
  QSet<QString> offeredKeys_;
  QSet<qint64> removedAvatars_;
  qint64 taskAttention_ = 0;
  qint64 remainder_ = 0;
  std::optional<foundation::SharedFuture<>> reconciliation_;
  // The user the store's avatars were last reconciled to in this run. A store that keeps no owner (the
  // desktop's) never answers it back, and each sign-in step (a new unread remainder, the app resumed) would
  // clear and transcode every avatar again.
  std::optional<qint64> reconciledOwner_;
};

}  // namespace halvoren
