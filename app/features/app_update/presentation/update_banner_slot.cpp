#include "app/features/app_update/presentation/update_banner_slot.h"

#include "app/core/navigation/app_router.h"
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
  scope_.watch(updateBannerReleaseProvider,
               [this](const std::optional<ReleaseChannelEntry>& release) { present(release); });
}

void UpdateBannerSlot::present(const std::optional<ReleaseChannelEntry>& release) {
  if (release == shown_ && (banner_ != nullptr) == release.has_value()) return;
  shown_ = release;
  if (banner_) {
    banner_->hide();
    banner_->setObjectName(QString());
    banner_->deleteLater();
    banner_ = nullptr;
  }
  if (release) {
    foundation::ProviderContainer* c = &scope_.container();
    const ReleaseChannelEntry entry = *release;
    // Where the write check already refuses (no AppImage, a folder that takes no file), "Update" could only
    // fail once pressed: the download page is this copy's way to the new version.
    const bool selfUpdates = !c->read(selfUpdatePreflightProvider);
    std::function<void()> onAction = [c] {
      if (std::shared_ptr<foundation::Router> router = c->read(appRouterProvider))
        foundation::spawn(router->push(QStringLiteral("/settings/updates")), kUpdateBannerArea);
    };
    if (!selfUpdates) onAction = [c] { c->read(appStoreLauncherProvider)->openDownloadPage(); };
    banner_ = new UpdateAvailableBanner(
        entry.version, std::move(onAction),
        [c, entry] {
          const std::optional<UpdateChannel> channel = c->read(currentUpdateChannelProvider);
          if (!channel) return;
          foundation::spawn(
              c->read(dismissedUpdateBannerProvider.notifier())->dismiss(updateReleaseKey(*channel, entry)),
              kUpdateBannerArea);
        },
        this, selfUpdates ? UpdateBannerAction::update : UpdateBannerAction::openDownloadPage);
    layout()->addWidget(banner_);
  }
  setVisible(release.has_value());
  if (onChanged_) onChanged_();
}

}  // namespace halvoren
