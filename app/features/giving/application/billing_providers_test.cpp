// The active workspace's slug, the administration permission and the dismissed banners, over overridden
// membership providers.
#include "app/features/giving/application/billing_providers.h"
#include "app/features/giving/application/dismissed_subscription_banner.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "foundation/async/error.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

api::WorkspaceListItemResponse workspace(qint64 id, const char* slug) {
  api::WorkspaceListItemResponse w;
  w.id = id;
  w.slug = QString::fromLatin1(slug);
  w.name = u"W"_s;
  return w;
}

QCoro::Task<QSet<QString>> failingPermissions(foundation::Ref) {
  throw foundation::StateError(u"offline"_s);
  co_return QSet<QString>();
}

class BillingProvidersTest : public ::testing::Test {
 protected:
  void settle() { foundation::testing::settleUi(clock_); }
  // The slug's value, or the failure's text.
  QString slugWith(std::optional<qint64> active, WorkspaceList list) {
    foundation::ProviderContainer container(std::vector<foundation::Override>{
        activeWorkspaceIdProvider.overrideWithValue(active),
        myWorkspacesProvider.overrideWithValue(list),
    });
    auto subscription = container.listen(
        currentWorkspaceSlugProvider, [](const auto&, const auto&) {}, true);
    settle();
    const auto value = container.read(currentWorkspaceSlugProvider);
    if (value.hasError()) {
      try {
        std::rethrow_exception(value.error());
      } catch (const std::exception& e) {
        return u"error: "_s + QString::fromUtf8(e.what());
      }
    }
    return value.valueOrNull() ? *value.valueOrNull() : u"loading"_s;
  }

  foundation::FakeClock clock_;
};

TEST_F(BillingProvidersTest, TheSlugOfTheActiveWorkspaceOrWhyThereIsNone) {
  EXPECT_EQ(slugWith(2, {workspace(1, "grace"), workspace(2, "hope")}), u"hope"_s);
  EXPECT_TRUE(slugWith(std::nullopt, {workspace(1, "grace")}).contains(u"No active workspace"_s));
  EXPECT_TRUE(
      slugWith(3, {workspace(1, "grace")}).contains(u"Active workspace is not in the membership list"_s));
}

TEST_F(BillingProvidersTest, TheAdminPermissionIsTrueOnlyWhenTheLoadedSetHoldsIt) {
  struct Case {
    foundation::Override permissions;
    bool expected;
  };
  const Case cases[] = {
      {myWorkspacePermissionsProvider.overrideWithValue(QSet<QString>{kSubscriptionReadPermission, u"x"_s}),
       true},
      {myWorkspacePermissionsProvider.overrideWithValue(QSet<QString>{u"billing:subscription:manage"_s}),
       false},
      {myWorkspacePermissionsProvider.overrideWith(failingPermissions), false},
  };
  for (const Case& c : cases) {
    foundation::ProviderContainer container(std::vector<foundation::Override>{c.permissions});
    auto subscription = container.listen(
        canOpenSubscriptionAdminProvider, [](const auto&, const auto&) {}, true);
    settle();
    EXPECT_EQ(container.read(canOpenSubscriptionAdminProvider), c.expected);
  }
}

TEST_F(BillingProvidersTest, DismissedBannersAreForgottenAtSignOut) {
  foundation::ProviderContainer container;
  auto session = container.read(authStateControllerProvider.notifier());
  session->setState(AuthState::authenticated(u"1"_s));
  auto dismissed = container.read(dismissedSubscriptionBannerProvider.notifier());
  SubscriptionBanner banner;
  banner.audience = SubscriptionBannerAudience::all;
  dismissed->dismiss(banner.dismissKey(u"grace"_s));
  const QSet<QString> keys = container.read(dismissedSubscriptionBannerProvider);
  EXPECT_TRUE(keys.contains(u"grace:?:all"_s));
  EXPECT_FALSE(keys.contains(banner.dismissKey(u"hope"_s))) << "another workspace's banner stays";
  banner.status = u"PAST_DUE"_s;
  EXPECT_FALSE(keys.contains(banner.dismissKey(u"grace"_s))) << "a new state word shows again";
  session->setState(AuthState::unauthenticated());
  settle();
  EXPECT_TRUE(container.read(dismissedSubscriptionBannerProvider).isEmpty());
}

}  // namespace
}  // namespace halvoren
