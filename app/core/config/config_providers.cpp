#include "app/core/config/config_providers.h"

namespace halvoren {

const foundation::Provider<AppEnvironment> appEnvironmentProvider =
    foundation::Provider<AppEnvironment>::mustOverride(
        QStringLiteral("appEnvironmentProvider"),
        QStringLiteral("appEnvironmentProvider must be overridden with the active AppEnvironment"));

const foundation::Provider<AppDistribution> appDistributionProvider =
    foundation::Provider<AppDistribution>::keepAlive(QStringLiteral("appDistributionProvider"),
                                                     [](foundation::Ref&) { return AppDistribution::play; });

const foundation::Provider<std::optional<AppVersion>> appVersionProvider =
    foundation::Provider<std::optional<AppVersion>>::keepAlive(
        QStringLiteral("appVersionProvider"), [](foundation::Ref&) { return std::optional<AppVersion>(); });

}  // namespace halvoren
