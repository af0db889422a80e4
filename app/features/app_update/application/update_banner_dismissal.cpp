#include "app/features/app_update/application/update_banner_dismissal.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

namespace halvoren {

QString updateReleaseKey(UpdateChannel channel, const ReleaseChannelEntry& entry) {
  if (channel == UpdateChannel::androidSite && entry.versionCode) return QString::number(*entry.versionCode);
  return entry.version;
}

DismissedUpdateBanner::DismissedUpdateBanner(std::shared_ptr<UpdateBannerDismissalStore> store)
    : StateNotifier(DismissedUpdateBannerState{}), store_(std::move(store)), firstLoad_(load(store_)) {
  foundation::spawn([future = firstLoad_, alive = lifetimeToken(),
                     this]() -> QCoro::Task<> { return publishLoaded(future, alive, this); },
                    QStringLiteral("[update]"));
}

QCoro::Task<std::optional<QString>> DismissedUpdateBanner::load(
    std::shared_ptr<UpdateBannerDismissalStore> store) {
  try {
    co_return co_await store->read();
  } catch (...) {
    co_return std::nullopt;
  }
}

QCoro::Task<> DismissedUpdateBanner::publishLoaded(foundation::SharedFuture<std::optional<QString>> future,
                                                   foundation::LifetimeToken alive,
                                                   DismissedUpdateBanner* self) {
  const auto key = co_await future;
  if (!alive || self->state().loaded) co_return;
  self->setState(DismissedUpdateBannerState{true, key});
}

QCoro::Task<> DismissedUpdateBanner::dismiss(QString releaseKey) {
  auto alive = lifetimeToken();
  auto store = store_;
  auto first = firstLoad_;
  co_await first;
  if (alive) setState(DismissedUpdateBannerState{true, releaseKey});
  try {
    co_await store->write(releaseKey);
  } catch (const std::exception& e) {
    foundation::debugPrint(QStringLiteral("[update] dismissal write failed: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace halvoren
