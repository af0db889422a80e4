#include "app/features/notifications/notification_permission.h"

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

}  // namespace halvoren
