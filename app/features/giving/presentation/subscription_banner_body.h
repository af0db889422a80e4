// SubscriptionBannerBody: a subscription banner drawn: the subscription icon, the title (with an optional
// trailing control at the end of its row), the text under the title, then "Pay" (audience admins) or
// "Help pay" (others) when a pay action is given, and "Open admin panel" when an administration action is.
// A button is shown only when its action is given; hosts give the pay action only for a banner with a
// payUrl and the administration one only with an adminUrl and the permission.
//
//   auto* body = new SubscriptionBannerBody(banner, [this] { openPay(); }, {}, this);
//
// Keys: "subscription-banner-title", "subscription-banner-text", "subscription-banner-pay",
// "subscription-banner-admin". Takes the height it needs; the buttons span its width. UI thread only.
#pragma once

#include "app/features/giving/domain/subscription_banner.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class SubscriptionBannerBody : public QWidget {
  Q_OBJECT

 public:
  SubscriptionBannerBody(const SubscriptionBanner& banner, std::function<void()> onPay,
                         std::function<void()> onOpenAdmin, QWidget* parent = nullptr,
                         QWidget* trailing = nullptr);
};

}  // namespace halvoren
