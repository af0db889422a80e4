#include "app/features/notifications/presentation/notifications_off_banner_slot.h"

#include "app/features/notifications/application/notifications_off_banner_providers.h"
#include "app/features/notifications/presentation/notifications_off_banner.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

NotificationsOffBannerSlot::NotificationsOffBannerSlot(foundation::ProviderContainer& container,
                                                       std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent), scope_(container, this), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("church-tab-notifications-slot"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  hide();
  scope_.watch(showNotificationsOffBannerProvider, [this](bool show) { present(show); });
}

void NotificationsOffBannerSlot::present(bool show) {
  if ((banner_ != nullptr) == show) return;
  if (banner_) {
    banner_->hide();
    banner_->setObjectName(QString());
    banner_->deleteLater();
    banner_ = nullptr;
  }
  if (show) {
    foundation::ProviderContainer* c = &scope_.container();
    banner_ = new NotificationsOffBanner(this);
    banner_->setOnDismiss([c] {
      foundation::spawn(c->read(dismissedNotificationsBannerProvider.notifier())->dismiss(),
                        QStringLiteral("[Notifications]"));
    });
    banner_->setOnEnable([] {});
    layout()->addWidget(banner_);
  }
  setVisible(show);
  if (onChanged_) onChanged_();
}

}  // namespace halvoren
