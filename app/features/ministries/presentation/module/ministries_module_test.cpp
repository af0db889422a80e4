// ctest-label: realtime (the local database answers from its own thread)
// The ministries module over a scripted server: the module screen's loading, error by reason and list; the
// master-detail pane's slot keys as ministries, cards and the create form are opened and closed, with the
// detail screens coming from the ministries pane table, the detail following its ministry through a sync and
// the open ministry across the two-pane width.
#include "app/features/ministries/presentation/module/ministries_master_detail_pane.h"
#include "app/features/ministries/presentation/module/ministries_module_screen.h"
#include "app/features/ministries/presentation/module/ministries_pane_routes.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/session/session_test_support.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/application/ministry_providers.h"

#include "app/features/ministries/presentation/list/ministries_list_screen.h"
#include "app/features/ministries/presentation/list/ministry_list_rows.h"
#include "foundation/async/spawn.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json ministryJson(qint64 id, const char* name) {
  return {{"id", id},
          {"workspaceId", 12},
          {"name", name},
          {"attendanceEnabled", false},
          {"isCrossChurch", false},
          {"createdAt", "2025-01-01T10:00:00Z"},
          {"leaderUserIds", Json::array()},
          {"responsibleUserIds", Json::array()},
          {"viewerRole", "MEMBER"},
          {"isPinned", false},
          {"memberCount", 3}};
}

FakeReply page(Json items) {
  return FakeReply::json(200, {{"success", true},
                               {"data", std::move(items)},
                               {"error", nullptr},
                               {"meta", {{"requestId", "rq"}}},
                               {"pagination", {{"hasMore", false}}}});
}

// Screens named after the location and the extra they were built with.
PaneRouteList recordingTable() {
  std::vector<PaneRoute> routes;
  for (const QString& pattern : ministriesPanePatterns()) {
    routes.push_back(PaneRoute{
        pattern, [pattern](const PaneRouteMatch& m) -> QWidget* {
          auto* screen = new QWidget;
          const bool card = std::any_cast<std::shared_ptr<const api::MinistryDirectoryCard>>(&m.extra);
          const bool ministry = std::any_cast<MinistryPtr>(&m.extra);
          screen->setObjectName(u"built "_s + pattern + (card ? u" card"_s : u""_s) +
                                (ministry ? u" ministry"_s : u""_s));
          if (const auto* shown = std::any_cast<MinistryPtr>(&m.extra); shown && *shown)
            screen->setProperty("ministryName", (*shown)->name);
          return screen;
        }});
  }
  return orderMinistriesPaneRoutes(routes);
}

QCoro::Task<> markDone(QCoro::Task<> work, std::shared_ptr<bool> done) {
  co_await std::move(work);
  *done = true;
}

class MinistriesModuleTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      if (const auto found = replies.find(key); found != replies.end()) return found.value();
      return page(Json::array());
    });
  }
  void TearDown() override {
    window.reset();
    container.reset();
    settleDatabase();
    clearApplicationTheme();
  }
  void start(std::vector<foundation::Override> extra = {}) {
    extra.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"12"_s)));
    extra.push_back(canManageMinistriesProvider.overrideWithValue(true));
    extra.push_back(ministriesPaneRoutesProvider.overrideWithValue(recordingTable()));
    container = makeContainer(std::move(extra));
    window = std::make_unique<QWidget>();
    window->setLocale(QLocale(u"en"_s));
  }
  bool waitFor(const std::function<bool()>& ready) {
    return foundation::testing::spinUntil(
        [&] {
          clock.advance(0ms);
          return ready();
        },
        10s);
  }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (W* w : window->findChildren<W*>(key)) {
      if (w->isVisibleTo(window.get())) return w;
    }
    return nullptr;
  }
  QString bodyText(const QString& key) const {
    QStringList texts;
    if (QWidget* w = find(key))
      for (KitLabel* label : w->findChildren<KitLabel*>()) texts << label->text();
    return texts.join(u" | "_s);
  }
  QString detailRoot() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w->objectName().startsWith(u"built "_s) && w->isVisibleTo(window.get())) return w->objectName();
    }
    return find(u"ministries-pane-empty"_s) ? u"empty"_s : QString();
  }

  QHash<QString, FakeReply> replies;
  std::unique_ptr<QWidget> window;
};

TEST_F(MinistriesModuleTest, TheModuleScreenShowsTheFailureByReasonAndTheListOnceItIsThere) {
  struct Case {
    FakeReply reply;
    QString text;
    bool retry;
  };
  const std::vector<Case> cases = {
      {errorReply(403, "MINISTRY.MODULE_DISABLED", "off"),
       u"Module not enabled | Ministries are not enabled for your workspace. Contact your church administrator."_s,
       false},
      {errorReply(409, "MINISTRY.SOMETHING", "The server is busy"),
       u"Couldn't load ministries | The server is busy"_s, true},
  };
  for (const Case& c : cases) {
    replies[u"GET /api/v1/ministries"_s] = c.reply;
    start();
    auto* module = new MinistriesModuleScreen(*container, window.get());
    module->resize(420, 800);
    window->show();
    EXPECT_NE(find(u"ministries-loading"_s), nullptr);
    ASSERT_TRUE(waitFor([&] { return module->shown() == MinistriesModuleScreen::Shown::error; }));
    EXPECT_EQ(bodyText(u"ministries-module-error"_s), c.text);
    EXPECT_EQ(find(u"ministries-module-retry"_s) != nullptr, c.retry);
    window.reset();
    container.reset();
    settleDatabase();
  }
  replies[u"GET /api/v1/ministries"_s] = page(Json::array({ministryJson(1, "Worship")}));
  start();
  auto* module = new MinistriesModuleScreen(*container, window.get());
  window->show();
  ASSERT_TRUE(waitFor([&] { return module->shown() == MinistriesModuleScreen::Shown::list; }));
  ASSERT_TRUE(waitFor([&] { return module->list()->rows()->rowOfKey(u"ministry-row-1"_s) != nullptr; }));
}

TEST_F(MinistriesModuleTest, ThePaneOpensMinistriesCardsAndTheFormInPlaceAndClosesToThePlaceholder) {
  replies[u"GET /api/v1/ministries"_s] =
      page(Json::array({ministryJson(1, "Worship"), ministryJson(2, "Choir")}));
  start();
  window->resize(1280, 800);
  auto* pane = new MinistriesMasterDetailPane(*container, window.get());
  pane->resize(1280, 800);
  QList<bool> collapses;
  pane->setOnCollapsedChanged([&](bool c) { collapses.append(c); });
  window->show();
  ASSERT_TRUE(waitFor([&] { return pane->showsPanes(); }));
  EXPECT_EQ(pane->paneKey(), u"ministries-pane-empty"_s);
  EXPECT_EQ(detailRoot(), u"empty"_s);

  pane->select(1);
  EXPECT_EQ(pane->paneKey(), u"ministries-pane-1"_s);
  EXPECT_EQ(detailRoot(), u"built /ministries/:ministryId ministry"_s);
  PaneNavigatorHost* host = pane->detailHost();
  pane->select(1);
  EXPECT_EQ(pane->detailHost(), host) << "the same ministry keeps its navigator";
  pane->select(2);
  EXPECT_NE(pane->detailHost(), host);

  pane->compose();
  EXPECT_EQ(pane->paneKey(), u"ministries-pane-create"_s);
  EXPECT_NE(find(u"ministry-create-pane"_s), nullptr);
  EXPECT_FALSE(pane->selectedId().has_value());
  // The form's back closes the slot: the pane gives the form its close action.
  auto* formBack = find(u"ministry-create-pane"_s)->findChild<QWidget*>(u"top-bar-back"_s);
  ASSERT_NE(formBack, nullptr);
  foundation::testing::clickCentre(formBack, u"top-bar-back"_s);
  foundation::testing::settleUi();
  EXPECT_EQ(pane->paneKey(), u"ministries-pane-empty"_s);
  pane->compose();

  auto card = std::make_shared<api::MinistryDirectoryCard>();
  card->id = 9;
  pane->openCard(card);
  EXPECT_EQ(pane->paneKey(), u"ministries-pane-card-9"_s);
  EXPECT_EQ(detailRoot(), u"built /ministries/:ministryId card"_s);

  pane->select(1);
  pane->toggleCollapsed();
  EXPECT_TRUE(pane->collapsed());
  pane->clear();
  EXPECT_EQ(pane->paneKey(), u"ministries-pane-empty"_s);
  EXPECT_FALSE(pane->collapsed());
  // The form's close, then the toggle and the clear.
  EXPECT_EQ(collapses, (QList<bool>{false, true, false}));

  // A selected ministry that leaves the list gives the placeholder.
  pane->select(2);
  replies[u"GET /api/v1/ministries"_s] = page(Json::array({ministryJson(1, "Worship")}));
  foundation::spawn(container->read(ministriesListControllerProvider.notifier())->refresh(), u"[Test]"_s);
  ASSERT_TRUE(waitFor([&] { return pane->paneKey() == u"ministries-pane-empty"_s; }));
  EXPECT_EQ(pane->selectedId(), 2);
}

// A sync that brings newer fields of the open ministry shows them in the detail; the pages pushed over it stay,
// and a sync that changes nothing leaves the detail as it is.
TEST_F(MinistriesModuleTest, TheDetailFollowsTheOpenMinistryThroughASync) {
  replies[u"GET /api/v1/ministries"_s] = page(Json::array({ministryJson(1, "Worship")}));
  start();
  window->resize(1280, 800);
  auto* pane = new MinistriesMasterDetailPane(*container, window.get());
  pane->resize(1280, 800);
  window->show();
  ASSERT_TRUE(waitFor([&] { return pane->showsPanes(); }));
  pane->select(1);
  PaneNavigatorHost* host = pane->detailHost();
  ASSERT_TRUE(host && host->root());
  EXPECT_EQ(host->root()->property("ministryName").toString(), u"Worship"_s);
  auto pushed = host->push(new QWidget);
  ASSERT_EQ(host->pageCount(), 2);

  auto sync = [&](const char* name) {
    replies[u"GET /api/v1/ministries"_s] = page(Json::array({ministryJson(1, name)}));
    auto done = std::make_shared<bool>(false);
    foundation::spawn(markDone(container->read(ministriesListControllerProvider.notifier())->refresh(), done),
                      u"[Test]"_s);
    return waitFor([&] { return *done; });
  };
  QWidget* root = host->root();
  ASSERT_TRUE(sync("Worship"));
  foundation::testing::settleUi();
  EXPECT_EQ(host->root(), root) << "nothing changed: the detail stays as it is";
  ASSERT_TRUE(sync("Worship team"));
  ASSERT_TRUE(waitFor([&] {
    return host->root() && host->root()->property("ministryName").toString() == u"Worship team"_s;
  })) << "the detail still shows "
      << host->root()->property("ministryName").toString().toStdString();
  EXPECT_EQ(pane->detailHost(), host);
  EXPECT_EQ(host->pageCount(), 2) << "the page pushed over the ministry stays";
}

// The ministry open beside the list crosses the two-pane width with the window: on its own page when narrow,
// beside the list again when wide, the same ministry all the while.
TEST_F(MinistriesModuleTest, AnOpenMinistryCrossesTheTwoPaneWidthWithTheWindow) {
  replies[u"GET /api/v1/ministries"_s] =
      page(Json::array({ministryJson(1, "Worship"), ministryJson(2, "Choir")}));
  std::vector<foundation::Route> routes;
  for (const char* pattern : {"/home", "/ministries/:ministryId"}) {
    routes.push_back(foundation::Route::screen(QString::fromLatin1(pattern),
                                               [](const foundation::RouteState&) { return new QWidget; }));
  }
  auto router = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/home"_s});
  start({appRouterProvider.overrideWithValue(router)});
  window->resize(1280, 800);
  auto* pane = new MinistriesMasterDetailPane(*container, window.get());
  pane->resize(1280, 800);
  pane->applyInputs({.active = true});
  window->show();
  ASSERT_TRUE(waitFor([&] { return pane->showsPanes(); }));
  pane->select(2);
  ASSERT_EQ(pane->paneKey(), u"ministries-pane-2"_s);
  const auto resize = [&](int width) {
    window->resize(width, 800);
    pane->resize(width, 800);
  };

  resize(700);
  ASSERT_TRUE(waitFor([&] { return router->location() == AppRoutes::ministryDetailPath(2); }))
      << "the ministry is not on its own page: " << router->location().toStdString();
  EXPECT_FALSE(pane->showsPanes());
  const auto* pushed = router->pages().last().state.extraAs<MinistryPtr>();
  ASSERT_TRUE(pushed && *pushed);
  EXPECT_EQ((*pushed)->name, u"Choir"_s);

  resize(1280);
  ASSERT_TRUE(waitFor([&] { return router->location() == u"/home"_s; }))
      << "the page did not come back into the pane: " << router->location().toStdString();
  EXPECT_TRUE(pane->showsPanes());
  EXPECT_EQ(pane->selectedId(), 2);
  EXPECT_EQ(pane->paneKey(), u"ministries-pane-2"_s);
  EXPECT_EQ(detailRoot(), u"built /ministries/:ministryId ministry"_s);
  ASSERT_TRUE(pane->detailHost() && pane->detailHost()->root());
  EXPECT_EQ(pane->detailHost()->root()->property("ministryName").toString(), u"Choir"_s);
}

TEST_F(MinistriesModuleTest, ANarrowWindowOrAnEmptyListShowsTheModuleScreen) {
  replies[u"GET /api/v1/ministries"_s] = page(Json::array());
  start();
  window->resize(1280, 800);
  auto* pane = new MinistriesMasterDetailPane(*container, window.get());
  pane->resize(1280, 800);
  window->show();
  ASSERT_TRUE(waitFor([&] { return pane->moduleScreen()->shown() == MinistriesModuleScreen::Shown::list; }));
  EXPECT_FALSE(pane->showsPanes());
}

}  // namespace
}  // namespace halvoren
