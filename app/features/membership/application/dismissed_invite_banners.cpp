#include "app/features/membership/application/dismissed_invite_banners.h"

#include "app/core/auth/current_user.h"
#include "app/features/membership/domain/dismissed_invite_banner_keys.h"

#include "foundation/async/debug_print.h"

namespace halvoren {

DismissedInviteBanners::DismissedInviteBanners(foundation::Ref& ref)
    : store_(ref.watch(dismissedInviteBannersStoreProvider)) {}

QCoro::Task<QStringList> DismissedInviteBanners::build() {
  auto store = store_;
  std::optional<qint64> userId;
  try {
    userId = co_await ref().future(currentUserIdProvider);
  } catch (...) {
    co_return QStringList{};
  }
  if (!userId) co_return QStringList{};
  co_return co_await store->read(*userId);
}

QCoro::Task<> DismissedInviteBanners::dismiss(QString key) {
  auto alive = lifetimeToken();
  auto store = store_;
  foundation::ProviderContainer* container = &ref().container();
  // The first read must have finished; what counts is the list as it stands now (earlier dismissals
  // included), not the outcome of that read.
  try {
    (void)co_await container->future(dismissedInviteBannersProvider);
  } catch (...) {
  }
  if (!alive) co_return;
  const QStringList* current = state().valueOrNull();
  const QStringList next = withDismissedInviteBanner(current ? *current : QStringList(), key);
  setData(next);
  std::optional<qint64> userId;
  try {
    userId = co_await container->future(currentUserIdProvider);
  } catch (...) {
  }
  if (!userId) co_return;
  try {
    co_await store->write(*userId, next);
  } catch (const std::exception& e) {
    // Hidden for the life of this list only; the next build shows the banner again.
    foundation::debugPrint(QStringLiteral("[invite-banner] storing a dismissed banner failed: ") +
                           QString::fromUtf8(e.what()));
  }
}

const foundation::AsyncNotifierProvider<DismissedInviteBanners> dismissedInviteBannersProvider =
    foundation::AsyncNotifierProvider<DismissedInviteBanners>::autoDispose(
        QStringLiteral("dismissedInviteBannersProvider"));

}  // namespace halvoren
