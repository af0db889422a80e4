// AppDistribution: the channel this build was published through; only the update check cares.
//
//   container override: appDistributionProvider.overrideWithValue(resolveAppDistribution());
//   appDistributionToString(AppDistribution::play);   // "AppDistribution.play"
//
// A plain enum; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class AppDistribution { play };

// The distribution fixed at build time; this build knows only play.
inline AppDistribution resolveAppDistribution() { return AppDistribution::play; }

inline QString appDistributionName(AppDistribution) { return QStringLiteral("play"); }

inline QString appDistributionToString(AppDistribution d) {
  return QStringLiteral("AppDistribution.") + appDistributionName(d);
}

}  // namespace halvoren
