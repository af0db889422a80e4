// SubscriptionBannerCard: the subscription banner as a dismissible card (for the church tab): the banner's
// body on a rounded, outlined card, with a close control ("subscription-banner-dismiss", announced as a
// "Dismiss" button) at the end of the title row.
//
//   auto* card = new SubscriptionBannerCard(banner, [this, key] { dismiss(key); }, onPay, onOpenAdmin, this);
//
// The dismiss action is required; a pay or administration action that is not given leaves its button out.
// UI thread only.
#pragma once

#include "app/features/giving/domain/subscription_banner.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class SubscriptionBannerCard : public QWidget {
  Q_OBJECT

 public:
  SubscriptionBannerCard(const SubscriptionBanner& banner, std::function<void()> onDismiss,
                         std::function<void()> onPay, std::function<void()> onOpenAdmin,
                         QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvoren
