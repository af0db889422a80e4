// NotificationsOffBannerSlot: where the church tab tells the user that notifications are denied: the
// NotificationsOffBanner while showNotificationsOffBannerProvider says so, nothing (hidden) otherwise. The
// desktop never reports a denied permission, so here the slot stays hidden. "Hide" snoozes the banner;
// "Turn on" does nothing on the church tab.
//
//   auto* slot = new NotificationsOffBannerSlot(container, [this] { relayout(); }, this);
//
// onChanged is called after every change of what the slot shows. Key: "church-tab-notifications-slot" (the
// banner has its own keys). UI thread only; the container outlives the slot.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class NotificationsOffBanner;

class NotificationsOffBannerSlot : public QWidget {
  Q_OBJECT

 public:
  NotificationsOffBannerSlot(foundation::ProviderContainer& container, std::function<void()> onChanged,
                             QWidget* parent = nullptr);

  NotificationsOffBanner* banner() const { return banner_; }

 private:
  void present(bool show);

  foundation::ConsumerScope scope_;
  std::function<void()> onChanged_;
  NotificationsOffBanner* banner_ = nullptr;
};

}  // namespace halvoren
