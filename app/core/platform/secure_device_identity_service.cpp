#include "app/core/platform/secure_device_identity_service.h"

#include <QtCore/QSysInfo>
#include "app/core/platform/secure/secure_storage_provider.h"

namespace halvoren {
namespace {

const QString kFallbackName = QStringLiteral("Windows");
constexpr int kMaxNameLength = 255;
constexpr int kMaxOsLength = 50;

SystemDeviceInfo readQtSystemInfo() { return {QSysInfo::machineHostName(), QSysInfo::prettyProductName()}; }

}  // namespace

const foundation::Provider<std::shared_ptr<DeviceIdentityService>> deviceIdentityServiceProvider =
    foundation::Provider<std::shared_ptr<DeviceIdentityService>>::keepAlive(
        QStringLiteral("deviceIdentityServiceProvider"),
        [](foundation::Ref& ref) -> std::shared_ptr<DeviceIdentityService> {
          return std::make_shared<SecureDeviceIdentityService>(ref.watch(secureStorageProvider));
        });

SecureDeviceIdentityService::SecureDeviceIdentityService(std::shared_ptr<foundation::SecureStorage> storage,
                                                         std::shared_ptr<InstallId> installId,
                                                         SystemDeviceInfoReader readSystem)
    : installId_(installId ? std::move(installId) : std::make_shared<InstallId>(std::move(storage))),
      readSystem_(readSystem ? std::move(readSystem) : SystemDeviceInfoReader(readQtSystemInfo)) {}

QString SecureDeviceIdentityService::clampName(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return kFallbackName;
  return trimmed.left(kMaxNameLength);
}

std::optional<QString> SecureDeviceIdentityService::clampOs(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed.left(kMaxOsLength);
}

SecureDeviceIdentityService::Descriptor SecureDeviceIdentityService::describe() const {
  try {
    const SystemDeviceInfo info = readSystem_();
    return {clampName(info.computerName), clampOs(info.osProductName)};
  } catch (...) {
    return {kFallbackName, std::nullopt};
  }
}

QCoro::Task<DeviceIdentity> SecureDeviceIdentityService::resolve() {
  if (cached_) co_return *cached_;
  auto guard = co_await lock_.lock();
  if (cached_) co_return *cached_;
  const QString id = co_await installId_->getOrCreate();
  const Descriptor descriptor = describe();
  cached_ = DeviceIdentity{id, descriptor.name, api::DeviceInfoPlatformEnum::DESKTOP, descriptor.osVersion};
  co_return *cached_;
}

}  // namespace halvoren
