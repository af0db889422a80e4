// ChurchTabBanners: the banners above the church tab's showcase, stacked 16 pixels apart in this order, each
// only while it applies: the connection banner while the realtime link is down or degraded, then the
// subscription banner of the church (audience "all", or "admins" for a user who may open the subscription's
// administration, and not dismissed in this session), then the banner of the key event running now. With no
// banner it takes no room.
//
//   auto* banners = new ChurchTabBanners(container, slug, parent);
//   banners->isEmpty();
//
// Keys: "church-tab-realtime-banner", "church-tab-subscription-banner", "home-key-event-banner". Links of the subscription card open
// outside the app only when they are web links. UI thread only.
#pragma once

#include "app/core/realtime/realtime_health.h"
#include "app/features/giving/domain/subscription_banner.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

// Whether the subscription banner is shown: its audience allows this user and it was not dismissed.
bool showsSubscriptionBanner(const SubscriptionBanner& banner, bool canOpenAdmin, bool dismissed);

class ChurchTabBanners : public QWidget {
  Q_OBJECT

 public:
  ChurchTabBanners(foundation::ProviderContainer& container, QString slug, QWidget* parent = nullptr);

  bool isEmpty() const;
  QWidget* realtimeBanner() const { return realtime_; }
  QWidget* subscriptionBanner() const { return subscription_; }
  QWidget* keyEventBanner() const { return keyEvent_; }

 private:
  void render();

  foundation::ConsumerScope scope_;
  QString slug_;
  RealtimeHealth health_;
  foundation::AsyncValue<std::optional<SubscriptionBanner>> banner_;
  bool canOpenAdmin_ = false;
  QSet<QString> dismissed_;
  QWidget* realtime_ = nullptr;
  QWidget* subscription_ = nullptr;
  QWidget* keyEvent_ = nullptr;  // lives as long as the banners; shows and hides itself
};

}  // namespace halvoren
