// The device block that sign-in requests carry, and the bare install id that code requests carry.
//
//   api::DeviceInfo block = co_await signInDeviceInfo(container);      // fails when the identity cannot be
//   read std::optional<QString> id = co_await signInDeviceId(container);    // none on any failure
//
// Both resolve through deviceIdentityServiceProvider (platform "DESKTOP", client "APP"). UI thread only; the
// container must outlive the call.
#pragma once

#include "foundation/di/provider_container.h"
#include "halvoren_api/model/auth_models.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

QCoro::Task<api::DeviceInfo> signInDeviceInfo(foundation::ProviderContainer* container);
QCoro::Task<std::optional<QString>> signInDeviceId(foundation::ProviderContainer* container);

}  // namespace halvoren
