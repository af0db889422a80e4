// The providers of the subscription banner and the platform's contribution flag (currentWorkspaceSlugProvider,
// which the banner is keyed by, lives with the user's workspaces):
// - subscriptionBannerProvider(slug): that workspace's banner, or none (a failed request gives none too);
// - canOpenSubscriptionAdminProvider: the loaded permission set of the active workspace holds
//   "billing:subscription:read" (false while it loads or after it failed);
// - platformContributionEnabledProvider: loaded once per process, a failure remembered as false.
//
//   const auto slug = scope_.read(currentWorkspaceSlugProvider);          // AsyncValue<QString>
//   scope_.watch(subscriptionBannerProvider(*slug.valueOrNull()), …);
//
// The repositories hold the shared HTTP client and are made again with a new client. UI thread only.
#pragma once

#include "app/features/giving/data/billing_repository.h"
#include "app/features/giving/data/platform_support_repository.h"
#include "app/features/giving/domain/subscription_banner.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

inline const QString kSubscriptionReadPermission = QStringLiteral("billing:subscription:read");

extern const foundation::Provider<std::shared_ptr<BillingRepository>> billingRepositoryProvider;
extern const foundation::FutureFamily<std::optional<SubscriptionBanner>, QString> subscriptionBannerProvider;
extern const foundation::Provider<bool> canOpenSubscriptionAdminProvider;

extern const foundation::Provider<std::shared_ptr<PlatformSupportRepository>>
    platformSupportRepositoryProvider;
extern const foundation::FutureProvider<bool> platformContributionEnabledProvider;

}  // namespace halvoren
