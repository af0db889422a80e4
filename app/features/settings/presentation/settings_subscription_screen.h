// SettingsSubscriptionScreen: "/settings/subscription": the billing status of the active workspace as the
// server describes it, drawn by SubscriptionBannerBody, with the pay link and, for a user allowed to open
// the subscription administration ("billing:subscription:read"), the administration link. Without an active
// workspace, a banner, or while the banner loads, it says "Couldn't get the subscription status"; while the
// workspace's slug loads, a spinner.
//
//   auto* screen = new SettingsSubscriptionScreen(container);
//
// Keys: "settings-subscription-screen", "settings-subscription-loading", "settings-subscription-empty", and
// the body's keys. Links from the server open only with http or https (openSubscriptionLink); any other
// address shows "Couldn't open the link". UI thread only; the container outlives the screen.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/subscription.h"

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class ExternalLinks;
class RebuiltScrollPage;

// Opens a link the server sent: it must parse as an http or https URL with a host; true when it was opened.
bool openSubscriptionLink(ExternalLinks& links, const QString& address);

class SettingsSubscriptionScreen : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsSubscriptionScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void render();
  void follow(const QString& slug);
  void open(const QString& address);

  foundation::ConsumerScope scope_;
  RebuiltScrollPage* body_ = nullptr;
  std::optional<QString> followedSlug_;
  foundation::Subscription banner_;
};

}  // namespace halvoren
