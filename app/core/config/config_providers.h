// Providers of the build's environment, distribution and version, settled once by start-up.
//
//   ProviderContainer container({appEnvironmentProvider.overrideWithValue(AppEnvironment::resolve()),
//                                appVersionProvider.overrideWithValue(version)});
//   auto base = container.read(appEnvironmentProvider).apiBaseUrl();
//
// UI thread only, like every provider.
#pragma once

#include "app/core/config/app_distribution.h"
#include "app/core/config/app_environment.h"
#include "app/core/config/app_version.h"
#include "foundation/di/provider.h"

#include <optional>

namespace halvoren {

extern const foundation::Provider<AppEnvironment> appEnvironmentProvider;

extern const foundation::Provider<AppDistribution> appDistributionProvider;

// None when the package version could not be read at start.
extern const foundation::Provider<std::optional<AppVersion>> appVersionProvider;

}  // namespace halvoren
