#include "app/features/app_update/presentation/update_banner_slot.h"

#include "app/core/navigation/app_router.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/features/app_update/application/app_update_providers.h"
#include "app/features/app_update/presentation/update_available_banner.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {
const QString kUpdateBannerArea = QStringLiteral("[UpdateBanner]");
}

UpdateBannerSlot::UpdateBannerSlot(foundation::ProviderContainer& container, std::function<void()> onChanged,
                                   QWidget* parent)
    : QWidget(parent), scope_(container, this), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("church-tab-update-slot"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  hide();
  scope_.watch(updateBannerReleaseProvider, [this](const std::optional<ReleaseChannelEntry>& release) {
    release_ = release;
    present();
  });
  scope_.watch(selfUpdateControllerProvider, [this](const SelfUpdateState& state) {
    selfUpdate_ = state;
    present();
  });
}

void UpdateBannerSlot::present() {
  const std::optional<SelfUpdateFailureKind> failure =
      selfUpdate_.kind == SelfUpdateStateKind::failed && selfUpdate_.failure
          ? std::optional(selfUpdate_.failure->kind)
          : std::nullopt;
  const bool toldNow = failure == SelfUpdateFailureKind::didNotStart;
  // A release that did not come up here, told at an earlier start: the same file would fail again.
  const bool didNotStartBefore = failure == SelfUpdateFailureKind::earlierDidNotStart && release_ &&
                                 selfUpdate_.release && selfUpdate_.release->sha256 == release_->sha256;
  foundation::ProviderContainer* c = &scope_.container();
  // Where the write check already refuses (no AppImage, a folder that takes no file), "Update" could only
  // fail once pressed: the download page is this copy's way to the new version.
  UpdateBannerAction action = UpdateBannerAction::update;
  if (toldNow) {
    action = UpdateBannerAction::toldDidNotStart;
  } else if (didNotStartBefore || (release_ && c->read(selfUpdatePreflightProvider))) {
    action = UpdateBannerAction::openDownloadPage;
  }
  const bool shows = release_.has_value() || toldNow;
  const std::pair<std::optional<ReleaseChannelEntry>, int> wanted{release_, static_cast<int>(action)};
  if (shows == (banner_ != nullptr) && (!shows || shown_ == wanted)) return;
  shown_ = wanted;
  // The banner before goes later (its own button may have led here); the keyboard on it goes to the new
  // banner's control of the same name, or to its home when no banner comes, before the old one hides.
  RebuiltPart rebuilt({banner_});
  banner_ = nullptr;
  if (shows) {
    const std::optional<ReleaseChannelEntry> entry = release_;
    std::function<void()> onAction = [c] {
      if (std::shared_ptr<foundation::Router> router = c->read(appRouterProvider))
        foundation::spawn(router->push(QStringLiteral("/settings/updates")), kUpdateBannerArea);
    };
    if (action != UpdateBannerAction::update)
      onAction = [c] { c->read(appStoreLauncherProvider)->openDownloadPage(); };
    banner_ = new UpdateAvailableBanner(
        entry ? entry->version : QString(), std::move(onAction),
        [c, entry, toldNow] {
          // What this start told is said: the release, if any, is offered as the banner offers it.
          if (toldNow) {
            c->read(selfUpdateControllerProvider.notifier())->noteTold();
            return;
          }
          const std::optional<UpdateChannel> channel = c->read(currentUpdateChannelProvider);
          if (!channel || !entry) return;
          foundation::spawn(
              c->read(dismissedUpdateBannerProvider.notifier())->dismiss(updateReleaseKey(*channel, *entry)),
              kUpdateBannerArea);
        },
        this, action);
    layout()->addWidget(banner_);
    rebuilt.place(banner_);
    rebuilt.handBack(banner_);
  }
  rebuilt.drop();
  setVisible(shows);
  if (onChanged_) onChanged_();
}

}  // namespace halvoren
