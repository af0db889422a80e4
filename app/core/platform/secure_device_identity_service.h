// SecureDeviceIdentityService: the DeviceIdentityService of this client: the install id from secure storage
// and the computer's name and OS product name from the system.
//
// Resolved at most once per run (single-flight, then cached, never refreshed). A failure to read the system's
// device information never fails resolve(): it gives the name "Windows" and no OS version, as the client has
// always reported for an unreadable name.
//
//   auto service = std::make_shared<SecureDeviceIdentityService>(storage, installId);
//   DeviceIdentity me = co_await service->resolve();
//
// UI thread only; must outlive its calls.
#pragma once
#include <functional>
#include "app/core/platform/device_identity_service.h"
#include "app/core/platform/install_id.h"
#include "foundation/async/async_mutex.h"

namespace halvoren {

// What the system says about the computer; the function giving it may throw.
struct SystemDeviceInfo {
  QString computerName;
  QString osProductName;
};
using SystemDeviceInfoReader = std::function<SystemDeviceInfo()>;

class SecureDeviceIdentityService : public DeviceIdentityService {
 public:
  // Without `installId`, the service makes its own over `storage`. `readSystem` defaults to QSysInfo.
  explicit SecureDeviceIdentityService(std::shared_ptr<foundation::SecureStorage> storage,
                                       std::shared_ptr<InstallId> installId = nullptr,
                                       SystemDeviceInfoReader readSystem = {});

  QCoro::Task<DeviceIdentity> resolve() override;

  static QString clampName(const QString& text);
  static std::optional<QString> clampOs(const QString& text);

 private:
  struct Descriptor {
    QString name;
    std::optional<QString> osVersion;
  };
  Descriptor describe() const;

  std::shared_ptr<InstallId> installId_;
  SystemDeviceInfoReader readSystem_;
  foundation::AsyncMutex lock_;
  std::optional<DeviceIdentity> cached_;
};

}  // namespace halvoren
