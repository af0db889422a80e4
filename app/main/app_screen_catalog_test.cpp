#include "app/main/app_screen_catalog.h"

#include "app/main/start_up_overrides.h"
#include "app/main/start_up_ports.h"

#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/ui/media/avatar_viewer_screen.h"

#include "foundation/ports/fake_link_intake.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// The locations that the client's pane route tables open, read from the container a start makes (the tables
// are the features' overrides of their pane route providers).
QStringList clientPaneRoutePatterns() {
  const StartUpPorts system = StartUpPorts::system(std::make_shared<foundation::FakeLinkIntake>());
  StartUpObjects objects;
  objects.environment = system.environment;
  objects.clock = system.clock;
  objects.secureStorage = system.secureStorage;
  objects.transport = system.transport;
  objects.links = system.links;
  foundation::ProviderContainer container(startUpOverrides(objects));
  QStringList patterns;
  if (const PaneRouteList routes = container.read(paneRoutesProvider)) {
    for (const PaneRoute& route : *routes) patterns.append(route.pattern);
  }
  return patterns;
}

// Where the route table and the screens disagree. A row that shows a screen (`rows`: appRouteScreenKeys, which
// leaves the redirects out) needs a builder, in the catalogue (`screens`) or a pane route table (`panes`);
// without one the router shows its error page there. A builder needs a row: one of the catalogue is never
// shown, and a pane's location has nowhere to open when no pane is there to take it (a narrow window, a link).
QStringList disagreements(const QStringList& rows, const QStringList& screens, const QStringList& panes) {
  const QSet<QString> screenSet(screens.begin(), screens.end());
  const QSet<QString> paneSet(panes.begin(), panes.end());
  QSet<QString> rowSet;
  QSet<QString> rowLocations;  // the variant rows' keys without their variant
  for (const QString& row : rows) {
    rowSet.insert(row);
    rowLocations.insert(row.section(u'#', 0, 0));
  }
  QStringList found;
  for (const QString& row : rows) {
    if (!screenSet.contains(row) && !paneSet.contains(row.section(u'#', 0, 0)))
      found << u"the row "_s + row +
                   u" has no screen: register its builder under the row's pattern (the feature's "
                   u"register…Screens) or make the row a redirect"_s;
  }
  for (const QString& screen : screens) {
    if (!rowSet.contains(screen))
      found << u"the screen registered under "_s + screen + u" is no row of the route table"_s;
  }
  for (const QString& pane : panes) {
    if (!rowLocations.contains(pane))
      found << u"the pane route "_s + pane + u" is no row of the route table"_s;
  }
  found.removeDuplicates();
  return found;
}

// Every row of the route table shows a screen and every screen, in the catalogue or a pane, has its row: a
// location without its screen opens the router's error page, and nothing else would tell.
TEST(AppScreenCatalogTest, TheRouteTableAndTheScreensAgreeBothWays) {
  const auto registry = buildAppScreenRegistry();
  const QStringList rows = appRouteScreenKeys();
  const QStringList screens = registry->patterns();
  const QStringList panes = clientPaneRoutePatterns();
  ASSERT_GT(panes.size(), 20) << "the client's pane route tables were read";
  const QStringList today = disagreements(rows, screens, panes);
  EXPECT_EQ(today, QStringList());

  // A row planted without its screen, a screen planted without its row, and a pane route without one: each
  // is named, beside what disagrees already.
  const auto added = [&today](QStringList found) {
    for (const QString& line : today) found.removeAll(line);
    return found;
  };
  EXPECT_EQ(added(disagreements(rows + QStringList{u"/tasks/planted"_s}, screens, panes)),
            QStringList{u"the row /tasks/planted has no screen: register its builder under the row's pattern "
                        u"(the feature's register…Screens) or make the row a redirect"_s});
  EXPECT_EQ(added(disagreements(rows, screens + QStringList{u"/planted"_s}, panes)),
            QStringList{u"the screen registered under /planted is no row of the route table"_s});
  EXPECT_EQ(added(disagreements(rows, screens, panes + QStringList{u"/planted/:id"_s})),
            QStringList{u"the pane route /planted/:id is no row of the route table"_s});
}

// A screen registered under a pattern that is not a row of the table would never be shown: the feature and
// the table disagree on the location.
TEST(AppScreenCatalogTest, EveryRegisteredScreenIsARowOfTheRouteTable) {
  const auto registry = buildAppScreenRegistry();
  const QStringList rows = appRouteScreenKeys();
  for (const QString& pattern : registry->patterns()) {
    EXPECT_TRUE(rows.contains(pattern)) << pattern.toStdString();
  }
  for (const char* pattern : {"/splash", "/market", "/auth/phone", "/auth/otp", "/home", "/maintenance",
                              "/profile-setup", "/avatar-viewer"}) {
    EXPECT_TRUE(registry->hasScreen(QString::fromLatin1(pattern))) << pattern;
  }
}

TEST(AppScreenCatalogTest, AvatarViewerNeedsItsArguments) {
  const auto registry = buildAppScreenRegistry();
  const auto* build = registry->builder(QStringLiteral("/avatar-viewer"));
  ASSERT_NE(build, nullptr);
  foundation::ProviderContainer container;
  foundation::RouteState state;
  EXPECT_EQ((*build)(container, state), nullptr);

  state.extra = std::make_shared<const AvatarViewerArgs>(
      AvatarViewerArgs{.avatarUrl = QStringLiteral("https://cdn/a.png")});
  EXPECT_TRUE(registry->extraIs(QString::fromLatin1(RouteExtraTypes::kAvatarViewerArgs), state.extra));
  std::unique_ptr<QWidget> screen((*build)(container, state));
  EXPECT_NE(screen, nullptr);
}

}  // namespace
}  // namespace halvoren
