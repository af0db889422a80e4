// DeviceIdentityService: gives this installation's DeviceIdentity; deviceIdentityServiceProvider hands it
// out.
//
//   DeviceIdentity me = co_await ref.read(deviceIdentityServiceProvider)->resolve();
//
// The provider's default makes a SecureDeviceIdentityService with its own InstallId over the application's
// secure storage; main overrides it with one that shares the InstallId of its start-up leg. UI thread only.
#pragma once
#include <memory>
#include "app/core/platform/device_identity.h"
#include "foundation/async/task.h"
#include "foundation/di/provider.h"

namespace halvoren {

class DeviceIdentityService {
 public:
  virtual ~DeviceIdentityService() = default;
  // Fails only when the install id cannot be read or created.
  virtual QCoro::Task<DeviceIdentity> resolve() = 0;
};

extern const foundation::Provider<std::shared_ptr<DeviceIdentityService>> deviceIdentityServiceProvider;

}  // namespace halvoren
