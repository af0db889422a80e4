// UpdateBannerSlot: where the church tab announces a newer version of the client: the UpdateAvailableBanner
// of the release updateBannerReleaseProvider gives, and nothing (hidden) while it gives none — no update
// channel, no update found, the dismissal record still loading, or that release dismissed. "Update" opens
// the updates screen ("/settings/updates"); where self-update's write check already refuses (no AppImage
// file, a folder that takes no file) the button opens the download page instead. The close glyph remembers
// the release as dismissed. When the release the previous run started did not come up, the banner says so
// (once: this start) with the download page, and a release that did not come up here is never offered as
// "Update" again: the download page stands in for it.
//
//   auto* slot = new UpdateBannerSlot(container, [this] { relayout(); }, this);
//
// onChanged is called after every change of what the slot shows. Key: "church-tab-update-slot" (the banner
// has its own keys). UI thread only; the container outlives the slot.
#pragma once

#include "app/core/update/release_manifest.h"
#include "app/core/update/self_update/self_update_state.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace halvoren {

class UpdateAvailableBanner;

class UpdateBannerSlot : public QWidget {
  Q_OBJECT

 public:
  UpdateBannerSlot(foundation::ProviderContainer& container, std::function<void()> onChanged,
                   QWidget* parent = nullptr);

  UpdateAvailableBanner* banner() const { return banner_; }

 private:
  void present();

  foundation::ConsumerScope scope_;
  std::function<void()> onChanged_;
  std::optional<ReleaseChannelEntry> release_;
  SelfUpdateState selfUpdate_;
  std::optional<std::pair<std::optional<ReleaseChannelEntry>, int>> shown_;
  UpdateAvailableBanner* banner_ = nullptr;
};

}  // namespace halvoren
