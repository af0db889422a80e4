// The dismissal of the update banner: the release key of the last release the user closed the banner for
// (stored by UpdateBannerDismissalStore), and the release the banner should announce.
//
//   updateReleaseKey(UpdateChannel::androidSite, entry);        // "58" (the build number), else the version
//   co_await container.read(dismissedUpdateBannerProvider.notifier())->dismiss(key);
//   auto release = container.read(updateBannerReleaseProvider);   // none without an update channel
//
// UI thread only.
#pragma once

#include "app/core/update/release_manifest.h"
#include "app/core/update/update_channel.h"
#include "app/features/app_update/data/update_banner_dismissal_store.h"
#include "foundation/async/shared_future.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <memory>
#include <optional>

namespace halvoren {

QString updateReleaseKey(UpdateChannel channel, const ReleaseChannelEntry& entry);

struct DismissedUpdateBannerState {
  bool loaded = false;
  std::optional<QString> releaseKey;
  bool operator==(const DismissedUpdateBannerState&) const = default;
};

// Loads the stored key at once (a failed read counts as none); dismiss() publishes the key before writing it.
class DismissedUpdateBanner : public foundation::StateNotifier<DismissedUpdateBannerState> {
 public:
  explicit DismissedUpdateBanner(std::shared_ptr<UpdateBannerDismissalStore> store);

  // Waits for the first load; a failed write leaves the banner hidden for this run only.
  QCoro::Task<> dismiss(QString releaseKey);

 private:
  static QCoro::Task<std::optional<QString>> load(std::shared_ptr<UpdateBannerDismissalStore> store);
  static QCoro::Task<> publishLoaded(foundation::SharedFuture<std::optional<QString>> future,
                                     foundation::LifetimeToken alive, DismissedUpdateBanner* self);

  std::shared_ptr<UpdateBannerDismissalStore> store_;
  foundation::SharedFuture<std::optional<QString>> firstLoad_;
};

}  // namespace halvoren
