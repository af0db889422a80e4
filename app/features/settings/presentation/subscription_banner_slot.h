// The subscription screen's place for the banner's body. The body belongs to giving, which the settings reach
// only through its providers and types, so start-up fills the slot with giving's SubscriptionBannerBody.
//
//   overrides.push_back(subscriptionBannerBodyBuilderProvider.overrideWithValue(SubscriptionBannerBodyBuilder(
//       [](const SubscriptionBanner& b, std::function<void()> pay, std::function<void()> admin, QWidget* parent)
//           -> QWidget* { return new SubscriptionBannerBody(b, std::move(pay), std::move(admin), parent); })));
//
// An action that is not given leaves its button out. Without the override reading it fails. UI thread only.
#pragma once

#include "app/features/giving/domain/subscription_banner.h"
#include "foundation/di/provider.h"

#include <functional>

class QWidget;

namespace halvoren {

using SubscriptionBannerBodyBuilder =
    std::function<QWidget*(const SubscriptionBanner& banner, std::function<void()> onPay,
                           std::function<void()> onOpenAdmin, QWidget* parent)>;

extern const foundation::Provider<SubscriptionBannerBodyBuilder> subscriptionBannerBodyBuilderProvider;

}  // namespace halvoren
