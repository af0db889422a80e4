#include "app/features/notifications/presentation/notifications_off_banner_slot.h"

#include "app/core/ui/common/rebuilt_part.h"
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
  // The banner before goes later (its own button may have led here); the keyboard on it goes to the new
  // banner's control of the same name, or to its home when no banner comes, before the old one hides.
  RebuiltPart rebuilt({banner_});
  banner_ = nullptr;
  if (show) {
    foundation::ProviderContainer* c = &scope_.container();
    banner_ = new NotificationsOffBanner(this);
    banner_->setOnDismiss([c] {
      foundation::spawn(c->read(dismissedNotificationsBannerProvider.notifier())->dismiss(),
                        QStringLiteral("[Notifications]"));
    });
    banner_->setOnEnable([] {});
    layout()->addWidget(banner_);
    rebuilt.place(banner_);
    rebuilt.handBack(banner_);
  }
  rebuilt.drop();
  setVisible(show);
  if (onChanged_) onChanged_();
}

}  // namespace halvoren
