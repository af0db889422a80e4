// The ministries pane table: its order ("/ministries/create" before "/ministries/:ministryId"), the extras
// each contributed screen is given, and the loader shown for a sub-screen opened without its ministry.
#include "app/features/ministries/presentation/module/ministries_pane_routes.h"

#include "app/features/ministries/domain/ministry.h"

#include "halvoren_api/model/ministries_models.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

QString extraKind(const std::any& extra) {
  if (!extra.has_value()) return u"none"_s;
  if (std::any_cast<MinistryPtr>(&extra)) return u"ministry"_s;
  if (std::any_cast<std::shared_ptr<const api::MinistryDirectoryCard>>(&extra)) return u"card"_s;
  return u"other"_s;
}

// Every pattern contributes a screen that names what it was built with.
std::vector<PaneRoute> recordingRoutes(const QStringList& patterns) {
  std::vector<PaneRoute> routes;
  // Contributed in another order than the table's: the table orders them.
  for (auto it = patterns.crbegin(); it != patterns.crend(); ++it) {
    const QString pattern = *it;
    routes.push_back(PaneRoute{pattern, [pattern](const PaneRouteMatch& m) -> QWidget* {
                                 auto* screen = new QWidget;
                                 screen->setObjectName(pattern + u" "_s + extraKind(m.extra) + u" "_s +
                                                       m.params.value(u"ministryId"_s));
                                 return screen;
                               }});
  }
  return routes;
}

QString built(const PaneRouteList& table, const QString& location, const std::any& extra) {
  std::unique_ptr<QWidget> screen(buildPaneRoute(*table, location, extra));
  return screen ? screen->objectName() : u"nothing"_s;
}

TEST(MinistriesPaneRoutesTest, EachLocationOpensItsScreenWithTheExtrasItAccepts) {
  const PaneRouteList table = orderMinistriesPaneRoutes(recordingRoutes(ministriesPanePatterns()));
  QStringList order;
  for (const PaneRoute& route : *table) order << route.pattern;
  EXPECT_EQ(order, ministriesPanePatterns());
  EXPECT_EQ(order.size(), 10);

  auto ministry = std::make_shared<const Ministry>(Ministry{.id = 7, .name = u"Worship"_s});
  auto card = std::make_shared<const api::MinistryDirectoryCard>();
  const std::any noExtra;
  const std::any other = QString(u"text"_s);
  struct Case {
    QString location;
    std::any extra;
    QString screen;
  };
  const std::vector<Case> cases = {
      {u"/ministries/create"_s, std::any(ministry), u"/ministries/create none "_s},
      {u"/ministries/directory/7/contact"_s, std::any(card),
       u"/ministries/directory/:ministryId/contact card 7"_s},
      {u"/ministries/directory/7/contact"_s, std::any(ministry),
       u"/ministries/directory/:ministryId/contact none 7"_s},
      {u"/ministries/7"_s, std::any(ministry), u"/ministries/:ministryId ministry 7"_s},
      {u"/ministries/7"_s, std::any(card), u"/ministries/:ministryId card 7"_s},
      {u"/ministries/7"_s, other, u"/ministries/:ministryId none 7"_s},
      {u"/ministries/7/members"_s, std::any(ministry), u"/ministries/:ministryId/members ministry 7"_s},
      {u"/ministries/7/members/add"_s, std::any(ministry),
       u"/ministries/:ministryId/members/add ministry 7"_s},
      {u"/ministries/7/edit"_s, std::any(ministry), u"/ministries/:ministryId/edit ministry 7"_s},
      {u"/ministries/7/leaders"_s, std::any(ministry), u"/ministries/:ministryId/leaders ministry 7"_s},
      {u"/ministries/7/responsibles"_s, std::any(ministry),
       u"/ministries/:ministryId/responsibles ministry 7"_s},
      {u"/ministries/7/chats/create"_s, std::any(ministry),
       u"/ministries/:ministryId/chats/create ministry 7"_s},
      {u"/ministries/7/chats/bind"_s, std::any(ministry), u"/ministries/:ministryId/chats/bind ministry 7"_s},
      // Without its ministry a sub-screen shows the ministry's loader.
      {u"/ministries/7/edit"_s, noExtra, u"/ministries/:ministryId none 7"_s},
      {u"/ministries/7/members"_s, std::any(card), u"/ministries/:ministryId none 7"_s},
      {u"/ministries/7/chats/bind"_s, other, u"/ministries/:ministryId none 7"_s},
      // An id that is no number builds nothing; other locations are not the ministries'.
      {u"/ministries/seven"_s, std::any(ministry), u"nothing"_s},
      {u"/ministries/seven/edit"_s, std::any(ministry), u"nothing"_s},
      {u"/groups/7"_s, noExtra, u"nothing"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(built(table, c.location, c.extra), c.screen) << c.location.toStdString();
  }
}

TEST(MinistriesPaneRoutesTest, APatternNobodyContributesIsLeftOut) {
  const PaneRouteList table = orderMinistriesPaneRoutes(recordingRoutes({u"/ministries/:ministryId/edit"_s}));
  ASSERT_EQ(table->size(), 1u);
  // Without the detail's builder a sub-screen without its ministry builds nothing.
  EXPECT_EQ(built(table, u"/ministries/7/edit"_s, {}), u"nothing"_s);
  EXPECT_EQ(built(table, u"/ministries/create"_s, {}), u"nothing"_s);
}

}  // namespace
}  // namespace halvoren
