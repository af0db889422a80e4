// DeviceIdentity: this installation as the server sees it: install id, computer name and OS product name.
//
// Sign-in requests send it as the REST device block (toDeviceInfo); calendar feed subscriptions label with
// deviceName; error reports carry the name and OS version.
//
//   api::DeviceInfo block = identity.toDeviceInfo();   // platform DESKTOP, client APP
//
// A value type.
#pragma once
#include <QtCore/QString>
#include <optional>
#include "halvoren_api/model/auth_models.h"

namespace halvoren {

struct DeviceIdentity {
  QString deviceId;
  QString deviceName;  // 1 to 255 UTF-16 code units
  api::DeviceInfoPlatformEnum platform = api::DeviceInfoPlatformEnum::DESKTOP;
  std::optional<QString> osVersion;  // 1 to 50 UTF-16 code units

  bool operator==(const DeviceIdentity&) const = default;

  api::DeviceInfo toDeviceInfo() const;
};

}  // namespace halvoren
