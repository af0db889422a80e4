// The groups wiring: the group screens the route table shows are registered with the extras its guards check,
// and the groups pane table is built from the contributed routes in its own order.
#include "app/main/groups_wiring.h"

#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/module/groups_pane_routes.h"
#include "app/main/app_screen_catalog.h"

#include "foundation/di/provider_container.h"
#include "halvoren_api/model/groups_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(GroupsWiringTest, TheGroupRowsHaveTheirScreensAndTheirExtras) {
  const auto registry = buildAppScreenRegistry();
  const QString detail = u"/groups/:groupId"_s;
  for (const QString& pattern :
       {u"/groups/create"_s,
        AppScreenRegistry::variantKey(detail, QString::fromLatin1(RouteScreenVariants::kGroupDetail)),
        AppScreenRegistry::variantKey(detail, QString::fromLatin1(RouteScreenVariants::kGroupEntry)),
        u"/groups/:groupId/members"_s, u"/groups/:groupId/members/add"_s, u"/groups/:groupId/edit"_s,
        u"/groups/:groupId/leaders"_s}) {
    EXPECT_TRUE(registry->hasScreen(pattern)) << pattern.toStdString();
  }
  const std::any group = SmallGroupPtr(std::make_shared<const SmallGroup>());
  const std::any card =
      std::shared_ptr<const api::GroupPublicCard>(std::make_shared<const api::GroupPublicCard>());
  EXPECT_TRUE(registry->extraIs(QString::fromLatin1(RouteExtraTypes::kSmallGroup), group));
  EXPECT_FALSE(registry->extraIs(QString::fromLatin1(RouteExtraTypes::kSmallGroup), card));
  EXPECT_TRUE(registry->extraIs(QString::fromLatin1(kGroupPublicCardExtraType), card));
}

TEST(GroupsWiringTest, ThePaneTableFollowsTheGroupsOrder) {
  foundation::ProviderContainer container(groupsOverrides());
  const PaneRouteList table = container.read(groupsPaneRoutesProvider);
  QStringList order;
  for (const PaneRoute& route : *table) order << route.pattern;
  ASSERT_FALSE(order.isEmpty());
  EXPECT_EQ(order.first(), u"/groups/create"_s);
  int last = -1;
  for (const QString& pattern : order) {
    const int at = groupsPanePatterns().indexOf(pattern);
    EXPECT_GT(at, last) << pattern.toStdString();
    last = at;
  }
  EXPECT_TRUE(order.contains(u"/groups/:groupId"_s));
}

}  // namespace
}  // namespace halvoren
