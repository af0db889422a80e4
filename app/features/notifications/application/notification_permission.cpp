#include "app/features/notifications/application/notification_permission.h"

namespace halvoren {

QCoro::Task<NotificationPermission> notificationPermissionState(foundation::Ref ref) {
  if (!ref.watch(pushPermissionPlatformProvider)) co_return NotificationPermission::unknown;
  if (!ref.watch(pushRuntimeReadyProvider)) co_return NotificationPermission::unknown;
  ref.watch(appResumedProvider);
  auto probe = ref.watch(notificationPermissionProbeProvider);
  try {
    co_return co_await probe->probe();
  } catch (...) {
  }
  co_return NotificationPermission::unknown;
}

const foundation::Provider<std::shared_ptr<NotificationPermissionProbe>> notificationPermissionProbeProvider =
    foundation::Provider<std::shared_ptr<NotificationPermissionProbe>>::keepAlive(
        QStringLiteral("notificationPermissionProbeProvider"),
        [](foundation::Ref&) -> std::shared_ptr<NotificationPermissionProbe> {
          return std::make_shared<UnavailableNotificationPermissionProbe>();
        });

const foundation::Provider<bool> pushPermissionPlatformProvider = foundation::Provider<bool>::keepAlive(
    QStringLiteral("pushPermissionPlatformProvider"), [](foundation::Ref&) { return false; });

const foundation::Provider<bool> pushRuntimeInitialProvider = foundation::Provider<bool>::keepAlive(
    QStringLiteral("pushRuntimeInitialProvider"), [](foundation::Ref&) { return false; });

const foundation::Provider<bool> pushRuntimeReadyProvider = foundation::Provider<bool>::keepAlive(
    QStringLiteral("pushRuntimeReadyProvider"),
    [](foundation::Ref& ref) { return ref.watch(pushRuntimeInitialProvider); });

const foundation::FutureProvider<NotificationPermission> notificationPermissionStateProvider =
    foundation::FutureProvider<NotificationPermission>::keepAlive(
        QStringLiteral("notificationPermissionStateProvider"), notificationPermissionState);

}  // namespace halvoren
