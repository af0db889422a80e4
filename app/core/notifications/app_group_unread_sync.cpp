#include "app/core/notifications/app_group_unread_sync.h"

#include "app/core/auth/jwt_user_id.h"
#include "app/core/auth/media_urls.h"
#include "app/core/notifications/server_unread_remainder.h"
#include "app/core/platform/transcode_to_png.h"

#include "foundation/async/spawn.h"
#include "foundation/async/with_timeout.h"

#include <QtCore/QFile>

#include <algorithm>

namespace halvoren {
namespace {
const QString kArea = QStringLiteral("[notifications]");
}

void AppGroupUnreadSync::signedOut() {
  reconciledOwner_.reset();
  offeredKeys_.clear();
  removedAvatars_.clear();
  reconciliation_.reset();
  taskAttention_ = 0;
  remainder_ = 0;
  foundation::spawn(deps_.store->setUnreadTotal(0), kArea);
  foundation::spawn(deps_.store->setTaskAttention(0), kArea);
}

void AppGroupUnreadSync::signedIn(qint64 taskAttention, qint64 remainder) {
  taskAttention_ = taskAttention;
  remainder_ = remainder;
  reconciliation_.emplace(reconcileOwnerWithin(shared_from_this()));
}

QCoro::Task<> AppGroupUnreadSync::reconcileOwnerWithin(std::shared_ptr<AppGroupUnreadSync> self) {
  try {
    co_await foundation::withTimeout(*self->deps_.clock, reconcileOwner(self), std::chrono::seconds(5));
  } catch (...) {
    // A slow or failed reconciliation leaves the avatars as they are; mirroring goes on.
  }
}

QCoro::Task<> AppGroupUnreadSync::reconcileOwner(std::shared_ptr<AppGroupUnreadSync> self) {
  auto tokenStore = self->deps_.tokenStore();
  const std::optional<AuthTokens> tokens = co_await tokenStore->read();
  const std::optional<qint64> userId =
      decodeUserIdFromJwt(tokens ? std::optional<QString>(tokens->accessToken) : std::nullopt);
  if (!userId || self->reconciledOwner_ == userId) co_return;
  auto store = self->deps_.store;
  if (co_await store->avatarOwner() == userId) {
    self->reconciledOwner_ = userId;
    co_return;
  }
  self->offeredKeys_.clear();
  self->removedAvatars_.clear();
  co_await store->clearAvatars();
  co_await store->setUnreadTotal(0);
  co_await store->setTaskAttention(0);
  co_await store->setAvatarOwner(userId);
  self->reconciledOwner_ = userId;
}

QCoro::Task<> AppGroupUnreadSync::mirror(QList<ChatRowSummary> rows) {
  return mirrorWith(shared_from_this(), std::move(rows));
}

QCoro::Task<> AppGroupUnreadSync::mirrorWith(std::shared_ptr<AppGroupUnreadSync> self,
                                             QList<ChatRowSummary> rows) {
  if (self->reconciliation_) {
    foundation::SharedFuture<> reconciliation = *self->reconciliation_;
    co_await reconciliation;
  }
  auto store = self->deps_.store;
  const qint64 attention = self->taskAttention_;
  co_await store->setUnreadTotal(std::max<qint64>(0, unreadTotalOf(rows) + self->remainder_ + attention));
  co_await store->setTaskAttention(attention);

  for (const auto& row : rows) {
    try {
      const std::optional<QString> key = avatarCacheKey(row.avatarUrl, 96);
      if (!key) {
        if (!self->removedAvatars_.contains(row.id)) {
          self->removedAvatars_.insert(row.id);
          co_await store->removeAvatar(QString::number(row.id));
        }
        continue;
      }
      self->removedAvatars_.remove(row.id);
      auto cache = self->deps_.avatarCache;
      if (!cache || self->offeredKeys_.contains(*key)) continue;
      const std::optional<CachedFile> cached = co_await cache->getFileFromCache(*key);
      if (!cached) continue;
      QFile file(cached->path);
      if (!file.open(QIODevice::ReadOnly)) continue;
      const std::optional<QByteArray> png = transcodeToPng(file.readAll());
      if (!png) continue;
      // Offered once per picture, also to a store that keeps none (the desktop's): the list changes with
      // every message, and transcoding every avatar again for each change is most of a busy chat's work.
      self->offeredKeys_.insert(*key);
      const std::optional<QString> name = co_await store->writeAvatarFile(QString::number(row.id), *png);
      if (!name) continue;
      co_await store->setChatAvatarFile(row.id, *name);
    } catch (...) {
      // One row's avatar failing leaves the others to go on.
    }
  }
}

}  // namespace halvoren
