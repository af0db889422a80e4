#include "app/features/membership/data/dismissed_invite_banners_store.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/features/membership/domain/dismissed_invite_banner_keys.h"

#include "foundation/async/debug_print.h"

namespace halvoren {

namespace {

const QString kDismissedPrefix = QStringLiteral("invite.banner.dismissed.");

}  // namespace

QString DismissedInviteBannersStore::keyForUser(qint64 userId) {
  return kDismissedPrefix + QString::number(userId);
}

QCoro::Task<QStringList> DismissedInviteBannersStore::read(qint64 userId) const {
  auto kv = kv_;
  std::optional<QString> stored;
  try {
    stored = co_await kv->getString(keyForUser(userId));
  } catch (const std::exception& e) {
    foundation::debugPrint(QStringLiteral("[invite-banner] reading dismissed banners failed: ") +
                           QString::fromUtf8(e.what()));
    co_return QStringList{};
  }
  co_return decodeDismissedInviteBanners(stored);
}

QCoro::Task<> DismissedInviteBannersStore::write(qint64 userId, QStringList keys) const {
  auto kv = kv_;
  const std::optional<QString> value = encodeDismissedInviteBanners(keys);
  if (!value) {
    co_await kv->remove(keyForUser(userId));
    co_return;
  }
  co_await kv->setString(keyForUser(userId), *value);
}

QCoro::Task<> DismissedInviteBannersStore::clear() const {
  auto kv = kv_;
  co_await kv->removeByPrefix(kDismissedPrefix);
}

}  // namespace halvoren
