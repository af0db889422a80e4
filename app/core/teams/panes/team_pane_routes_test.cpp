// The team pane table: each extra rule passes only the extras it accepts, a sub-screen without its item shows
// the item's entry screen, ids that are not whole numbers go to the router, and uncontributed patterns are
// left out while the table keeps its order.
#include "app/core/teams/panes/team_pane_routes.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

struct RouteItem {
  qint64 id = 0;
};
struct RouteCard {
  qint64 id = 0;
};
using RouteItemPtr = std::shared_ptr<const RouteItem>;
using RouteCardPtr = std::shared_ptr<const RouteCard>;

TeamPaneRouteTable table() {
  return TeamPaneRouteTable{.name = u"teams"_s,
                            .rows = {{u"/teams/create"_s, TeamPaneExtra::none},
                                     {u"/teams/directory/:teamId/contact"_s, TeamPaneExtra::card},
                                     {u"/teams/:teamId"_s, TeamPaneExtra::itemOrCard},
                                     {u"/teams/:teamId/meetings/:meetingId"_s, TeamPaneExtra::item},
                                     {u"/teams/:teamId/edit"_s, TeamPaneExtra::needsItem}},
                            .detailPattern = u"/teams/:teamId"_s,
                            .idParam = u"teamId"_s,
                            .otherIdParams = {u"meetingId"_s},
                            .isItem = isNonNullExtra<RouteItemPtr>,
                            .isCard = isNonNullExtra<RouteCardPtr>};
}

QString kindOf(const std::any& extra) {
  if (!extra.has_value()) return u"none"_s;
  if (std::any_cast<RouteItemPtr>(&extra)) return u"item"_s;
  if (std::any_cast<RouteCardPtr>(&extra)) return u"card"_s;
  return u"other"_s;
}

// Screens named after their pattern, what they were given and the location they were built for.
std::vector<PaneRoute> recording(const QStringList& patterns) {
  std::vector<PaneRoute> routes;
  for (const QString& pattern : patterns) {
    routes.push_back(PaneRoute{pattern, [pattern](const PaneRouteMatch& m) -> QWidget* {
                                 auto* screen = new QWidget;
                                 screen->setObjectName(pattern + u' ' + kindOf(m.extra) + u' ' +
                                                       m.uri.path());
                                 return screen;
                               }});
  }
  return routes;
}

QString opened(const PaneRouteList& routes, const QString& location, const std::any& extra) {
  std::unique_ptr<QWidget> screen(buildPaneRoute(*routes, location, extra));
  return screen ? screen->objectName() : u"(router)"_s;
}

TEST(TeamPaneRoutesTest, EachRulePassesOnlyTheExtrasItAccepts) {
  const PaneRouteList routes = orderTeamPaneRoutes(table(), recording(teamPanePatterns(table())));
  const std::any item = std::make_shared<const RouteItem>(RouteItem{7});
  const std::any card = std::make_shared<const RouteCard>(RouteCard{7});
  const std::any nullItem = RouteItemPtr{};
  const std::any text = u"unrelated"_s;
  struct Case {
    QString location;
    std::any extra;
    QString screen;
  };
  const Case cases[] = {
      {u"/teams/create"_s, item, u"/teams/create none /teams/create"_s},
      {u"/teams/directory/7/contact"_s, card,
       u"/teams/directory/:teamId/contact card /teams/directory/7/contact"_s},
      {u"/teams/directory/7/contact"_s, item,
       u"/teams/directory/:teamId/contact none /teams/directory/7/contact"_s},
      {u"/teams/7"_s, item, u"/teams/:teamId item /teams/7"_s},
      {u"/teams/7"_s, card, u"/teams/:teamId card /teams/7"_s},
      {u"/teams/7"_s, text, u"/teams/:teamId none /teams/7"_s},
      {u"/teams/7"_s, nullItem, u"/teams/:teamId none /teams/7"_s},
      {u"/teams/7/meetings/3"_s, item, u"/teams/:teamId/meetings/:meetingId item /teams/7/meetings/3"_s},
      {u"/teams/7/meetings/3"_s, card, u"/teams/:teamId/meetings/:meetingId none /teams/7/meetings/3"_s},
      {u"/teams/7/edit"_s, item, u"/teams/:teamId/edit item /teams/7/edit"_s},
      // Without its item a sub-screen shows the item's entry screen, for the same id and without an extra.
      {u"/teams/7/edit"_s, card, u"/teams/:teamId none /teams/7"_s},
      {u"/teams/7/edit"_s, nullItem, u"/teams/:teamId none /teams/7"_s},
      // Ids that are not whole numbers are the router's.
      {u"/teams/seven"_s, item, u"(router)"_s},
      {u"/teams/7/meetings/next"_s, item, u"(router)"_s},
      {u"/teams/x/edit"_s, std::any{}, u"(router)"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(opened(routes, c.location, c.extra), c.screen) << c.location.toStdString();
  }
}

TEST(TeamPaneRoutesTest, KeepsTheTableOrderAndLeavesOutWhatNobodyContributes) {
  // Contributed in another order, without the detail screen: the table's order holds, and a sub-screen
  // without its item has no entry screen to fall back to.
  const PaneRouteList routes = orderTeamPaneRoutes(
      table(), recording({u"/teams/:teamId/edit"_s, u"/teams/:teamId"_s, u"/teams/create"_s}));
  QStringList order;
  for (const PaneRoute& route : *routes) order << route.pattern;
  EXPECT_EQ(order, (QStringList{u"/teams/create"_s, u"/teams/:teamId"_s, u"/teams/:teamId/edit"_s}));
  EXPECT_EQ(opened(routes, u"/teams/create"_s, {}), u"/teams/create none /teams/create"_s)
      << "the literal pattern stands before the item's";

  const PaneRouteList withoutDetail = orderTeamPaneRoutes(table(), recording({u"/teams/:teamId/edit"_s}));
  EXPECT_EQ(opened(withoutDetail, u"/teams/7/edit"_s, {}), u"(router)"_s);
  EXPECT_EQ(opened(withoutDetail, u"/teams/directory/7/contact"_s, {}), u"(router)"_s);
}

}  // namespace
}  // namespace halvoren
