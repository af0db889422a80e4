// DeepLinkController: the one place where links reach the client — from the system (the launch link and
// later links) and from taps on links inside messages.
//
// A product link opens its route: a tapped one is pushed over the current screen; a system one opens above
// its parent screens when signed in with a workspace, and otherwise replaces the location (the router's
// redirect then decides). A link arriving while the stored session is being confirmed is held (the newest
// wins) and opened after the frame in which the session becomes known; becoming signed out drops it. The
// duplicate delivery of the launch link is ignored. Non-product system links are dropped; a tapped one opens
// outside the client through the external-link allow-list. On a start without a launch link, the deferred
// link source is asked once.
//
//   container.read(deepLinkControllerProvider);                          // start-up step "deepLinks"
//   container.read(deepLinkControllerProvider)->openTappedUrl(url);      // message list, links tab
//
// Kept alive for the container's life. UI thread only.
#pragma once

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/deep_link_navigator.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/deeplink/deferred_link_source.h"
#include "app/core/deeplink/halvoren_deep_link.h"
#include "app/core/deeplink/launch_link_replay_filter.h"

#include "foundation/async/lifetime.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

#include <QtCore/QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace halvoren {

class DeepLinkController {
 public:
  // Starts listening: later system links, the launch link (or the deferred one), session changes.
  explicit DeepLinkController(foundation::Ref& ref);

  // A link tapped inside the client.
  void openTappedUrl(const QUrl& uri);

  // The link held while the session is being confirmed.
  const std::optional<HalvorenDeepLink>& pendingLink() const { return pending_; }

 private:
  static QCoro::Task<> receiveLaunchLink(std::shared_ptr<foundation::LinkIntake> intake,
                                         std::shared_ptr<DeferredLinkSource> deferred,
                                         foundation::LifetimeToken alive, DeepLinkController* self);

  void handleSystemLink(const QUrl& uri);
  void handleProductLink(const HalvorenDeepLink& link, bool tapped);
  void navigateTo(const HalvorenDeepLink& link);
  void sessionChanged(const AuthState& next);
  AuthState::Kind sessionKind() const;
  std::shared_ptr<DeepLinkNavigator> navigator() const;

  foundation::ProviderContainer* container_;
  std::shared_ptr<foundation::Clock> clock_;
  std::shared_ptr<ExternalLinks> externalLinks_;
  std::optional<HalvorenDeepLink> pending_;
  LaunchLinkReplayFilter replayFilter_;
  std::vector<foundation::Timer> frameWaits_;
  foundation::Lifetime lifetime_;
};

extern const foundation::Provider<std::shared_ptr<DeepLinkController>> deepLinkControllerProvider;

}  // namespace halvoren
