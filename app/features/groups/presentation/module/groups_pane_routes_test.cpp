// The groups pane table: its order ("/groups/create" before "/groups/:groupId"), the extras each screen is
// given, and the entry screen shown for a sub-screen opened without its group.
#include "app/features/groups/presentation/module/groups_pane_routes.h"

#include "app/features/groups/domain/small_group.h"

#include "halvoren_api/model/groups_models.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

QString extraKind(const std::any& extra) {
  if (!extra.has_value()) return u"none"_s;
  if (std::any_cast<SmallGroupPtr>(&extra)) return u"group"_s;
  if (std::any_cast<std::shared_ptr<const api::GroupPublicCard>>(&extra)) return u"card"_s;
  return u"other"_s;
}

// Every pattern contributes a screen that names what it was built with.
std::vector<PaneRoute> recordingRoutes(const QStringList& patterns) {
  std::vector<PaneRoute> routes;
  for (const QString& pattern : patterns) {
    routes.push_back(PaneRoute{pattern, [pattern](const PaneRouteMatch& m) -> QWidget* {
                                 auto* screen = new QWidget;
                                 QStringList ids;
                                 for (const QString& name : {u"groupId"_s, u"meetingId"_s})
                                   if (m.params.contains(name)) ids << m.params.value(name);
                                 screen->setObjectName(pattern + u" "_s + extraKind(m.extra) + u" "_s +
                                                       ids.join(u','));
                                 return screen;
                               }});
  }
  return routes;
}

QString opened(const PaneRouteList& table, const QString& location, const std::any& extra) {
  std::unique_ptr<QWidget> screen(buildPaneRoute(*table, location, extra));
  return screen ? screen->objectName() : u"(router)"_s;
}

TEST(GroupsPaneRoutesTest, EachLocationOpensItsScreenWithTheExtrasItAccepts) {
  const PaneRouteList table = orderGroupsPaneRoutes(recordingRoutes(groupsPanePatterns()));
  const SmallGroupPtr group = std::make_shared<const SmallGroup>(SmallGroup{.id = 42, .name = u"Alpha"_s});
  auto card = std::make_shared<const api::GroupPublicCard>();
  const std::any none;
  const std::any text = u"unrelated"_s;
  struct Case {
    QString location;
    std::any extra;
    QString screen;
  };
  const Case cases[] = {
      {u"/groups/create"_s, group, u"/groups/create none "_s},
      {u"/groups/create"_s, none, u"/groups/create none "_s},
      {u"/groups/42"_s, card, u"/groups/:groupId card 42"_s},
      {u"/groups/42"_s, group, u"/groups/:groupId group 42"_s},
      {u"/groups/42"_s, none, u"/groups/:groupId none 42"_s},
      {u"/groups/42"_s, text, u"/groups/:groupId none 42"_s},
      {u"/groups/42/members"_s, group, u"/groups/:groupId/members group 42"_s},
      {u"/groups/42/members"_s, card, u"/groups/:groupId none 42"_s},
      {u"/groups/42/members/add"_s, none, u"/groups/:groupId none 42"_s},
      {u"/groups/42/edit"_s, card, u"/groups/:groupId none 42"_s},
      {u"/groups/42/edit"_s, group, u"/groups/:groupId/edit group 42"_s},
      {u"/groups/42/leaders"_s, text, u"/groups/:groupId none 42"_s},
      {u"/groups/42/chats/create"_s, none, u"/groups/:groupId none 42"_s},
      {u"/groups/42/chats/bind"_s, card, u"/groups/:groupId none 42"_s},
      {u"/groups/42/chats/bind"_s, group, u"/groups/:groupId/chats/bind group 42"_s},
      {u"/groups/42/meetings/7"_s, none, u"/groups/:groupId/meetings/:meetingId none 42,7"_s},
      {u"/groups/42/meetings/7"_s, card, u"/groups/:groupId/meetings/:meetingId none 42,7"_s},
      {u"/groups/42/attendance"_s, group, u"/groups/:groupId/attendance group 42"_s},
      {u"/groups/42/attendance/me"_s, card, u"/groups/:groupId/attendance/me none 42"_s},
      {u"/groups/directory/42/contact"_s, card, u"/groups/directory/:groupId/contact card 42"_s},
      {u"/groups/directory/42/contact"_s, group, u"/groups/directory/:groupId/contact none 42"_s},
      {u"/groups/42/history"_s, group, u"(router)"_s},
      {u"/groups/abc/members"_s, group, u"(router)"_s},
      {u"/groups/42/meetings/x"_s, none, u"(router)"_s},
  };
  for (const Case& c : cases)
    EXPECT_EQ(opened(table, c.location, c.extra), c.screen) << c.location.toStdString();
}

TEST(GroupsPaneRoutesTest, TheTableKeepsItsOrderAndLeavesOutWhatNobodyBuilds) {
  EXPECT_EQ(groupsPanePatterns().size(), 12);
  EXPECT_EQ(groupsPanePatterns().indexOf(u"/groups/create"_s), 0);
  EXPECT_LT(groupsPanePatterns().indexOf(u"/groups/directory/:groupId/contact"_s),
            groupsPanePatterns().indexOf(u"/groups/:groupId"_s));

  // Contributed in another order, without the attendance screens.
  QStringList contributed = groupsPanePatterns();
  std::reverse(contributed.begin(), contributed.end());
  contributed.removeAll(u"/groups/:groupId/attendance"_s);
  const PaneRouteList table = orderGroupsPaneRoutes(recordingRoutes(contributed));
  QStringList order;
  for (const PaneRoute& route : *table) order << route.pattern;
  QStringList expected = groupsPanePatterns();
  expected.removeAll(u"/groups/:groupId/attendance"_s);
  EXPECT_EQ(order, expected);
  EXPECT_EQ(opened(table, u"/groups/42/attendance"_s, {}), u"(router)"_s);

  // Without the group's own screen a sub-screen lacking its group cannot be shown in the pane.
  contributed.removeAll(u"/groups/:groupId"_s);
  const PaneRouteList noDetail = orderGroupsPaneRoutes(recordingRoutes(contributed));
  EXPECT_EQ(opened(noDetail, u"/groups/42/members"_s, {}), u"(router)"_s);
}

}  // namespace
}  // namespace halvoren
