// A feature's pane routes put in its fixed order: a route contributed outside the order, or twice, is a
// fault of the build of the table, never a location that silently stops opening in the pane.
#include "app/core/navigation/panes/pane_route.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <stdexcept>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

std::vector<PaneRoute> contributed(const QStringList& patterns) {
  std::vector<PaneRoute> routes;
  for (const QString& pattern : patterns) {
    routes.push_back(PaneRoute{pattern, [pattern](const PaneRouteMatch&) -> QWidget* {
                                 auto* w = new QWidget;
                                 w->setObjectName(pattern);
                                 return w;
                               }});
  }
  return routes;
}

QString faultOf(const QStringList& order, const QStringList& patterns) {
  try {
    orderPaneRoutes(u"songs"_s, order, contributed(patterns));
  } catch (const std::logic_error& fault) {
    return QString::fromStdString(fault.what());
  }
  return QString();
}

TEST(PaneRouteOrderTest, TheContributedRoutesTakeTheOrdersPlaceAndWhatNobodyContributesIsLeftOut) {
  const QStringList order = {u"/songs/create"_s, u"/songs/:songId/edit"_s, u"/songs/:songId"_s};
  const std::vector<PaneRoute> table =
      orderPaneRoutes(u"songs"_s, order, contributed({u"/songs/:songId"_s, u"/songs/create"_s}));
  QStringList patterns;
  for (const PaneRoute& route : table) patterns << route.pattern;
  EXPECT_EQ(patterns, (QStringList{u"/songs/create"_s, u"/songs/:songId"_s}));
  std::unique_ptr<QWidget> built(buildPaneRoute(table, u"/songs/create"_s, {}));
  ASSERT_TRUE(built);
  EXPECT_EQ(built->objectName(), u"/songs/create"_s) << "\"create\" was read as a song's id";
}

TEST(PaneRouteOrderTest, ARouteContributedOutsideTheOrderOrTwiceIsAFaultNamingIt) {
  const QStringList order = {u"/songs/create"_s, u"/songs/:songId"_s};
  struct Case {
    QStringList patterns;
    QString fault;  // empty: none
  };
  const std::vector<Case> cases = {
      {{u"/songs/:songId"_s, u"/songs/create"_s}, QString()},
      {{}, QString()},
      {{u"/songs/create"_s, u"/songs/:songId/sheet"_s},
       u"the songs pane routes do not list the contributed pattern /songs/:songId/sheet: add it to the "
       u"table's "
       u"order, where no pattern before it would take its locations"_s},
      {{u"/songs/:songId"_s, u"/songs/:songId"_s},
       u"the songs pane routes are contributed /songs/:songId twice"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.patterns.join(u", "_s).toStdString());
    EXPECT_EQ(faultOf(order, c.patterns), c.fault);
    if (c.fault.isEmpty()) {
      EXPECT_NO_THROW(requirePaneRoutesListed(u"songs"_s, order, contributed(c.patterns)));
    } else {
      EXPECT_THROW(requirePaneRoutesListed(u"songs"_s, order, contributed(c.patterns)), std::logic_error);
    }
  }
}

}  // namespace
}  // namespace halvoren
