#include "app/features/auth/application/sign_in_device.h"

#include "app/core/platform/device_identity_service.h"

namespace halvoren {

QCoro::Task<api::DeviceInfo> signInDeviceInfo(foundation::ProviderContainer* container) {
  auto service = container->read(deviceIdentityServiceProvider);
  const DeviceIdentity identity = co_await service->resolve();
  co_return identity.toDeviceInfo();
}

QCoro::Task<std::optional<QString>> signInDeviceId(foundation::ProviderContainer* container) {
  std::optional<QString> id;
  try {
    auto service = container->read(deviceIdentityServiceProvider);
    const DeviceIdentity identity = co_await service->resolve();
    id = identity.deviceId;
  } catch (...) {
    // The code request goes out without a device id.
  }
  co_return id;
}

}  // namespace halvoren
