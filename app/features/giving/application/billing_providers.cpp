#include "app/features/giving/application/billing_providers.h"

#include "app/core/api/api_providers.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "foundation/async/error.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<std::optional<SubscriptionBanner>> subscriptionBanner(foundation::Ref ref, QString slug) {
  auto repository = ref.watch(billingRepositoryProvider);
  co_return co_await repository->fetchBanner(std::move(slug));
}

QCoro::Task<bool> platformContributionEnabled(foundation::Ref ref) {
  auto repository = ref.watch(platformSupportRepositoryProvider);
  co_return co_await repository->fetchPlatformContributionEnabled();
}

}  // namespace

const foundation::Provider<std::shared_ptr<BillingRepository>> billingRepositoryProvider =
    foundation::Provider<std::shared_ptr<BillingRepository>>::keepAlive(
        u"billingRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<BillingRepository>(ref.watch(apiClientProvider));
        });

const foundation::FutureFamily<std::optional<SubscriptionBanner>, QString> subscriptionBannerProvider =
    foundation::FutureFamily<std::optional<SubscriptionBanner>, QString>::autoDispose(
        u"subscriptionBannerProvider"_s, subscriptionBanner);

const foundation::Provider<bool> canOpenSubscriptionAdminProvider =
    foundation::Provider<bool>::autoDispose(u"canOpenSubscriptionAdminProvider"_s, [](foundation::Ref& ref) {
      const foundation::AsyncValue<QSet<QString>> value = ref.watch(myWorkspacePermissionsProvider);
      if (value.hasError()) return false;
      const QSet<QString>* codes = value.valueOrNull();
      return codes != nullptr && codes->contains(kSubscriptionReadPermission);
    });

const foundation::Provider<std::shared_ptr<PlatformSupportRepository>> platformSupportRepositoryProvider =
    foundation::Provider<std::shared_ptr<PlatformSupportRepository>>::keepAlive(
        u"platformSupportRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<PlatformSupportRepository>(ref.watch(apiClientProvider));
        });

const foundation::FutureProvider<bool> platformContributionEnabledProvider =
    foundation::FutureProvider<bool>::keepAlive(u"platformContributionEnabledProvider"_s,
                                                platformContributionEnabled);

}  // namespace halvoren
