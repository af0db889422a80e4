// DesktopNotificationPath: the desktop's real notification path under a test's client: the recording
// notification service on a session bus of the test's own, the freedesktop facility speaking to it, and what
// the desktop message notifier surfaces. A test's fixture holds one and puts its overrides in the container:
//
//   DesktopNotificationPath path_{u"rules-notification-server"_s};
//   if (!path_.available()) GTEST_SKIP() << "no dbus-daemon: scripts/install-deps installs it";
//   ASSERT_TRUE(path_.start());
//   container_ = std::make_unique<ProviderContainer>(path_.overrides(lifecycle_, {{.id = 3, .title = u"Choir"_s}}));
//   ASSERT_TRUE(path_.listen(*container_)) << "the service's capabilities";
//   … path_.server().notifications() …
//
// Tests only; real time and the real event loop (the bus). UI thread.
#pragma once

#include "app/core/auth/auth_state_controller.h"
#include "app/core/notifications/notification_providers.h"
#include "app/core/notifications/notification_sources.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/preferences/language_providers.h"
#include "tests/support/notifications/notification_service_bus.h"

#include "foundation/di/provider_container.h"
#include "foundation/ports/app_lifecycle_source.h"
#include "foundation/ports/freedesktop_notifications.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QList>
#include <QtCore/QLocale>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace halvoren::testing {

class DesktopNotificationPath {
 public:
  // `connectionName` is unique per test binary; `capabilities` are what the service says it can do.
  explicit DesktopNotificationPath(QString connectionName,
                                   QStringList capabilities = {QStringLiteral("actions"),
                                                               QStringLiteral("body")})
      : service_(std::move(connectionName), std::move(capabilities)) {}
  ~DesktopNotificationPath() { stop(); }
  DesktopNotificationPath(const DesktopNotificationPath&) = delete;
  DesktopNotificationPath& operator=(const DesktopNotificationPath&) = delete;

  // False when no dbus-daemon runs the bus.
  bool available() const { return service_.available(); }
  // Puts the service on the bus and the facility on it; false when the bus refuses the service.
  bool start() {
    if (!service_.start()) return false;
    facility_ = std::make_shared<foundation::FreedesktopDesktopNotifications>(service_.address());
    return true;
  }
  // The client under the path: the facility as the desktop's notifications, `lifecycle` as the window's state,
  // signed in to workspace 1 in US English, with `chats` as the chat list the notifier reads.
  std::vector<foundation::Override> overrides(std::shared_ptr<foundation::AppLifecycleSource> lifecycle,
                                              QList<ChatRowSummary> chats) const {
    return {
        desktopNotificationsProvider.overrideWithValue(
            std::shared_ptr<foundation::DesktopNotifications>(facility_)),
        appLifecycleSourceProvider.overrideWithValue(std::move(lifecycle)),
        initialAuthStateProvider.overrideWithValue(AuthState::authenticated(QStringLiteral("1"))),
        systemLocaleProvider.overrideWithValue(QLocale(QLocale::English, QLocale::UnitedStates)),
        chatListRowsProvider.overrideWithValue(std::optional<QList<ChatRowSummary>>(std::move(chats))),
    };
  }
  // Records what the container's desktop message notifier surfaces; false when the service's capabilities do
  // not reach the facility in time.
  bool listen(foundation::ProviderContainer& container) {
    surfacedSubscription_ = container.listen(
        desktopMessageNotifierProvider,
        [this](const auto&, const std::optional<SurfaceChatActivity>& activity) {
          if (activity) surfaced_.append(*activity);
        },
        true);
    using namespace std::chrono_literals;
    return foundation::testing::spinUntil([&] { return facility_->answering(); }, 10s);
  }
  // Ends the listening and lets the facility go; before the container goes.
  void stop() {
    surfacedSubscription_.cancel();
    facility_.reset();
  }

  // A notification shown straight through the facility, awaited: whatever the client and the service sent each
  // other before it (a click, a close, a withdrawal) has arrived then. Its id at the service.
  uint roundTrip() {
    foundation::testing::runTask(
        facility_->show({.id = 900000 + ++roundTrips_, .title = QStringLiteral("Marker")}));
    return service_.server().notifications().last().id;
  }

  RecordingNotificationServer& server() { return service_.server(); }
  const QList<SurfaceChatActivity>& surfaced() const { return surfaced_; }

 private:
  NotificationServiceBus service_;
  std::shared_ptr<foundation::FreedesktopDesktopNotifications> facility_;
  foundation::Subscription surfacedSubscription_;
  QList<SurfaceChatActivity> surfaced_;
  int roundTrips_ = 0;
};

}  // namespace halvoren::testing
