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

extern const foundation::Provider<std::shared_ptr<NotificationPermissionProbe>>
    notificationPermissionProbeProvider;

extern const foundation::Provider<bool> pushPermissionPlatformProvider;

extern const foundation::Provider<bool> pushRuntimeInitialProvider;

extern const foundation::Provider<bool> pushRuntimeReadyProvider;

// Read again whenever the client returns to the foreground; any failure of the probe gives `unknown`.
QCoro::Task<NotificationPermission> notificationPermissionState(foundation::Ref ref);
extern const foundation::FutureProvider<NotificationPermission> notificationPermissionStateProvider;

}  // namespace halvoren
