// ChurchTabBanners: the banners above the church tab's showcase, stacked 16 pixels apart in this order, each
// only while it applies:
//   1. the connection banner while the realtime link is down or degraded;
//   2. notifications are off (never on the desktop, which reports no denied permission);
//   3. the subscription banner of the church (audience "all", or "admins" for a user who may open the
//      subscription's administration, and not dismissed in this session);
//   4. a newer version of the client, until that release is dismissed;
//   5. the key event running now;
//   6. the first pending workspace invite, until it is dismissed.
// With no banner it takes no room. The banners 2, 4, 5 and 6 come from the slots start-up fills and follow
// their own conditions.
//
//   auto* banners = new ChurchTabBanners(container, slug, parent);
//   banners->isEmpty();
//
// Keys: "church-tab-realtime-banner", "church-tab-subscription-banner", and the slots' own. Links of the
// subscription card open outside the app only when they are web links. UI thread only.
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
  QWidget* notificationsSlot() const { return notifications_; }
  QWidget* updateSlot() const { return update_; }
  QWidget* keyEventBanner() const { return keyEvent_; }
  QWidget* inviteSlot() const { return invite_; }
  // What shows now, top to bottom (the slots and the rebuilt banners alike).
  QList<QWidget*> shownBanners() const;

 private:
  void render();
  // Where a rebuilt banner goes: before the first slot that follows it in the order.
  int indexBefore(QWidget* nextSlot) const;
  void followSlots();

  foundation::ConsumerScope scope_;
  QString slug_;
  RealtimeHealth health_;
  foundation::AsyncValue<std::optional<SubscriptionBanner>> banner_;
  bool canOpenAdmin_ = false;
  QSet<QString> dismissed_;
  QWidget* realtime_ = nullptr;
  QWidget* subscription_ = nullptr;
  // The slots live as long as the banners and show and hide themselves; none when start-up filled none.
  QWidget* notifications_ = nullptr;
  QWidget* update_ = nullptr;
  QWidget* keyEvent_ = nullptr;
  QWidget* invite_ = nullptr;
};

}  // namespace halvoren
