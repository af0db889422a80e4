// Each feature that orders its contributed pane routes by a fixed list refuses a route outside the list, so
// that a screen folder adding a pane route without its place in the order fails the client's start instead of
// never opening in the pane.
#include "app/features/calendar/presentation/module/calendar_pane_routes.h"
#include "app/features/groups/presentation/module/groups_pane_routes.h"
#include "app/features/ideas/presentation/hub/ideas_pane_routes.h"
#include "app/features/ministries/presentation/module/ministries_pane_routes.h"
#include "app/features/settings/presentation/settings_pane_routes.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <functional>
#include <stdexcept>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

std::vector<PaneRoute> routesOf(const QStringList& patterns) {
  std::vector<PaneRoute> routes;
  for (const QString& pattern : patterns)
    routes.push_back(PaneRoute{pattern, [](const PaneRouteMatch&) -> QWidget* { return new QWidget; }});
  return routes;
}

TEST(FeaturePaneRouteOrdersTest, EachFeatureTableRefusesAContributedRouteItDoesNotList) {
  struct Case {
    QString table;
    QStringList listed;
    QString unlisted;
    std::function<PaneRouteList(const std::vector<PaneRoute>&)> order;
  };
  const std::vector<Case> cases = {
      {u"ideas"_s, ideasPanePatterns(), u"/idea/:ideaId/history"_s, &orderIdeasPaneRoutes},
      {u"calendar"_s, calendarPanePatterns(), u"/calendar/events/:eventId/guests"_s,
       &orderCalendarPaneRoutes},
      {u"groups"_s, groupsPanePatterns(), u"/groups/:groupId/photos"_s, &orderGroupsPaneRoutes},
      {u"ministries"_s, ministriesPanePatterns(), u"/ministries/:ministryId/photos"_s,
       &orderMinistriesPaneRoutes},
      {u"settings"_s, settingsPanePatterns(), u"/settings/sounds"_s,
       [](const std::vector<PaneRoute>& contributed) {
         return orderSettingsPaneRoutes(contributed, nullptr, nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table.toStdString());
    const PaneRouteList all = c.order(routesOf(c.listed));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), static_cast<size_t>(c.listed.size()));
    QString fault;
    try {
      c.order(routesOf(c.listed + QStringList{c.unlisted}));
    } catch (const std::logic_error& error) {
      fault = QString::fromStdString(error.what());
    }
    EXPECT_TRUE(fault.startsWith(u"the "_s + c.table +
                                 u" pane routes do not list the contributed pattern "_s + c.unlisted))
        << "a route contributed outside the " << c.table.toStdString()
        << " table's order was dropped without a word; the fault was: " << fault.toStdString();
  }
}

}  // namespace
}  // namespace halvoren
