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

inline const auto appEnvironmentProvider = foundation::Provider<AppEnvironment>::mustOverride(
    QStringLiteral("appEnvironmentProvider"),
    QStringLiteral("appEnvironmentProvider must be overridden with the active AppEnvironment"));

inline const auto appDistributionProvider = foundation::Provider<AppDistribution>::keepAlive(
    QStringLiteral("appDistributionProvider"), [](foundation::Ref&) { return AppDistribution::play; });

// None when the package version could not be read at start.
inline const auto appVersionProvider = foundation::Provider<std::optional<AppVersion>>::keepAlive(
    QStringLiteral("appVersionProvider"), [](foundation::Ref&) { return std::optional<AppVersion>(); });

}  // namespace halvoren
