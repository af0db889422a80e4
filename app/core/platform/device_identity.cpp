#include "app/core/platform/device_identity.h"

namespace halvoren {

api::DeviceInfo DeviceIdentity::toDeviceInfo() const {
  api::DeviceInfo info;
  info.deviceId = deviceId;
  info.deviceName = deviceName;
  info.platform = api::DeviceInfoPlatformEnum::DESKTOP;
  info.osVersion = osVersion;
  info.client = api::DeviceInfoClientEnum::APP;
  return info;
}

}  // namespace halvoren
