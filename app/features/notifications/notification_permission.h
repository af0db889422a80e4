// The system's notification permission as this client sees it, and where it comes from.
//
//   NotificationPermission p = co_await container.future(notificationPermissionStateProvider);
//   if (p == NotificationPermission::denied) …
//
// Only platforms with push messages can probe the permission; the desktop builds cannot, so the state is
// `unknown` there and nothing that depends on `denied` ever shows. pushPermissionPlatformProvider says
// whether this platform can probe (false here); pushRuntimeInitialProvider is start-up's push availability
// flag (false here). All kept alive. UI thread only.
#pragma once

#include "app/core/platform/app_lifecycle.h"

#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

// The client acts only on `denied`; `granted` stands for every other answer a probe may give.
enum class NotificationPermission { unknown, denied, granted };

// The push service's permission query.
class NotificationPermissionProbe {
 public:
  virtual ~NotificationPermissionProbe() = default;
  virtual QCoro::Task<NotificationPermission> probe() = 0;
};

// The probe of platforms without a push service: always `unknown`.
class UnavailableNotificationPermissionProbe final : public NotificationPermissionProbe {
 public:
  QCoro::Task<NotificationPermission> probe() override { co_return NotificationPermission::unknown; }
};

inline const auto notificationPermissionProbeProvider =
    foundation::Provider<std::shared_ptr<NotificationPermissionProbe>>::keepAlive(
        QStringLiteral("notificationPermissionProbeProvider"),
        [](foundation::Ref&) -> std::shared_ptr<NotificationPermissionProbe> {
          return std::make_shared<UnavailableNotificationPermissionProbe>();
        });

inline const auto pushPermissionPlatformProvider = foundation::Provider<bool>::keepAlive(
    QStringLiteral("pushPermissionPlatformProvider"), [](foundation::Ref&) { return false; });

inline const auto pushRuntimeInitialProvider = foundation::Provider<bool>::keepAlive(
    QStringLiteral("pushRuntimeInitialProvider"), [](foundation::Ref&) { return false; });

inline const auto pushRuntimeReadyProvider = foundation::Provider<bool>::keepAlive(
    QStringLiteral("pushRuntimeReadyProvider"),
    [](foundation::Ref& ref) { return ref.watch(pushRuntimeInitialProvider); });

// Read again whenever the client returns to the foreground; any failure of the probe gives `unknown`.
QCoro::Task<NotificationPermission> notificationPermissionState(foundation::Ref ref);
inline const auto notificationPermissionStateProvider =
    foundation::FutureProvider<NotificationPermission>::keepAlive(
        QStringLiteral("notificationPermissionStateProvider"), notificationPermissionState);

}  // namespace halvoren
