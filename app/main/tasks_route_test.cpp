// The member's own tasks at their location: "/tasks/my", gone to through the app's route table and screen
// catalogue as the client builds them, shows the tasks hub alone, on the Mine segment, not the router's error
// page.
#include "app/main/app_screen_catalog.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/view/router_view.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/tasks/presentation/task_list_page.h"
#include "app/features/tasks/presentation/tasks_hub_screen.h"
#include "app/features/tasks/presentation/tasks_preview_data.h"

#include "foundation/di/clock_provider.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class TasksRouteTest : public testing::ScreenFixture {};

TEST_F(TasksRouteTest, MyTasksOpenTheHubOnMine) {
  std::vector<foundation::Override> o =
      TasksPreviewData::sample(foundation::DateTime::local(2026, 12, 16, 15, 0)).overrides();
  o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
  start(std::move(o), QSize(420, 900), QLocale(u"en"_s));
  auto router = std::make_shared<foundation::Router>(
      foundation::Router::Options{appRouteTable(*container_, buildAppScreenRegistry()), {}, u"/tasks/my"_s});
  place(new RouterView(router));

  ASSERT_EQ(router->location(), u"/tasks/my"_s);
  ASSERT_FALSE(shown(u"router-error-page"_s)) << "\"/tasks/my\" shows the router's error page: no screen";
  auto* hub = find<TasksHubScreen>(u"tasks-hub"_s);
  ASSERT_TRUE(hub && hub->isVisible()) << "the tasks hub is not shown at \"/tasks/my\"";
  EXPECT_EQ(find<HalvorenSegmentedBar>(u"tasks-segment-bar"_s)->selectedIndex(), 1) << "Mine is chosen";
  EXPECT_TRUE(hub->view(TasksSegment::my)->isVisible()) << "the Mine view shows";
  EXPECT_FALSE(hub->view(TasksSegment::day)->isVisible()) << "the Day view, which the tasks pane starts on";
}

}  // namespace
}  // namespace halvoren
