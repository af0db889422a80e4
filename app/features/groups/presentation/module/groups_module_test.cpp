// The groups module and its pane: what the module shows for no, one and several groups (and for a guest), its
// error states, and the pane's detail: by id, emptied when the group leaves the list, the master expanded
// whenever no group of the list is shown, the open group across the two-pane width, and the directory map of
// the master's Map tab.
#include "app/features/groups/presentation/module/groups_map_detail.h"
#include "app/features/groups/presentation/module/groups_master_detail_pane.h"
#include "app/features/groups/presentation/module/groups_module_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/groups/application/directory/groups_catalog_source.h"
#include "app/features/groups/application/groups_list_controller.h"
#include "app/features/groups/application/groups_permissions.h"
#include "app/features/groups/domain/groups_exception.h"
#include "app/features/groups/presentation/list/groups_list_screen.h"
#include "app/features/groups/presentation/map/guest_groups_map_view.h"
#include "app/features/home/domain/workspace_membership.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// What the fake list's next build gives: groups, a failure, or nothing yet (loading).
struct ListScript {
  std::optional<QList<SmallGroup>> groups;
  std::exception_ptr failure;
};
ListScript& script() {
  static ListScript s;
  return s;
}

class FakeGroupsList : public GroupsListController {
 public:
  explicit FakeGroupsList(foundation::Ref& ref) : GroupsListController(ref) {
    // A build still waiting when the list goes ends with it.
    ref.onDispose([pending = pending_] {
      foundation::Completer<> settle = pending;
      settle.tryCompleteError(std::make_exception_ptr(foundation::StateError(u"disposed"_s)));
    });
  }
  QCoro::Task<QList<SmallGroup>> build() override {
    if (script().failure) std::rethrow_exception(script().failure);
    if (!script().groups) co_await pending_.future();
    co_return *script().groups;
  }

 private:
  foundation::Completer<> pending_;
};

SmallGroup group(qint64 id, const char* name) {
  return SmallGroup{.id = id, .name = QString::fromUtf8(name), .memberCount = 3};
}

class GroupsModuleFixture : public ::testing::Test {
 protected:
  GroupsModuleFixture() { setApplicationTheme(HalvorenTheme::light()); }
  ~GroupsModuleFixture() override {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    script() = {};
    clearApplicationTheme();
  }

  void makeContainer(bool showcase = false, std::vector<foundation::Override> extra = {}) {
    transport_->setResponder([](const foundation::TransportRequest&) {
      return foundation::FakeReply::json(404, {{"success", false}, {"error", {{"code", "NOT_FOUND"}}}});
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    const GroupsCatalogSource source = showcase ? GroupsCatalogSource(ShowcaseGroupsCatalog{u"grace"_s})
                                                : GroupsCatalogSource(MemberGroupsCatalog{});
    std::vector<foundation::Override> overrides{
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
        myWorkspaceMembershipProvider.overrideWithValue(MyWorkspaceMembership{}),
        groupsCatalogSourceProvider.overrideWithValue(source),
        canManageGroupsProvider.overrideWithValue(false),
        groupsListControllerProvider.overrideWith(
            [](foundation::Ref& ref) { return std::make_shared<FakeGroupsList>(ref); }),
    };
    for (auto& o : extra) overrides.push_back(std::move(o));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window_ = std::make_unique<QWidget>();
  }
  void settle() {
    foundation::testing::settleUi();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Publishes a new list value, as a sync would.
  void publish(QList<SmallGroup> groups) {
    script().groups = groups;
    container_->read(groupsListControllerProvider.notifier())->setData(std::move(groups));
    settle();
  }
  template <typename T = QWidget>
  T* find(const QString& key) const {
    return window_->findChild<T*>(key);
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
};

class GroupsModuleScreenTest : public GroupsModuleFixture {
 protected:
  GroupsModuleScreen* open(bool showcase = false) {
    makeContainer(showcase);
    auto* module = new GroupsModuleScreen(*container_, window_.get());
    window_->resize(700, 800);
    module->resize(700, 800);
    window_->show();
    settle();
    return module;
  }
};

TEST_F(GroupsModuleScreenTest, TheNumberOfGroupsDecidesWhatTheModuleShows) {
  struct Case {
    const char* what;
    std::optional<QList<SmallGroup>> groups;
    bool showcase;
    GroupsModuleScreen::Shown shown;
    const char* key;
  };
  const Case cases[] = {
      {"still loading", std::nullopt, false, GroupsModuleScreen::Shown::loading, "groups-loading"},
      {"no groups", QList<SmallGroup>{}, false, GroupsModuleScreen::Shown::empty, "groups-empty"},
      {"one group", QList<SmallGroup>{group(7, "Alpha")}, false, GroupsModuleScreen::Shown::single,
       "group-detail"},
      {"two groups", QList<SmallGroup>{group(7, "Alpha"), group(8, "Beta")}, false,
       GroupsModuleScreen::Shown::list, "groups-list-screen"},
      {"a guest without groups", QList<SmallGroup>{}, true, GroupsModuleScreen::Shown::list,
       "groups-list-screen"},
  };
  for (const Case& c : cases) {
    script() = {.groups = c.groups};
    GroupsModuleScreen* module = open(c.showcase);
    EXPECT_EQ(module->shown(), c.shown) << c.what;
    EXPECT_NE(find(QString::fromLatin1(c.key)), nullptr) << c.what;
    if (c.showcase) {
      EXPECT_TRUE(module->list()->isDirectoryMode()) << c.what;
    }
    window_.reset();
    container_.reset();
    settle();
  }
}

TEST_F(GroupsModuleScreenTest, TheListOnceAskedForStaysAndTheCatalogueOpensTheDirectory) {
  script() = {.groups = QList<SmallGroup>{}};
  GroupsModuleScreen* module = open();
  auto* catalog = find(u"groups-empty-open-directory"_s);
  ASSERT_NE(catalog, nullptr);
  QTest::mouseClick(catalog, Qt::LeftButton);
  settle();
  ASSERT_EQ(module->shown(), GroupsModuleScreen::Shown::list);
  EXPECT_TRUE(module->list()->isDirectoryMode());

  publish({group(7, "Alpha")});
  EXPECT_EQ(module->shown(), GroupsModuleScreen::Shown::list) << "one group after the list was asked for";
}

TEST_F(GroupsModuleScreenTest, OneGroupShowsItsPageUntilTheListIsAskedFor) {
  script() = {.groups = QList<SmallGroup>{group(7, "Alpha")}};
  GroupsModuleScreen* module = open();
  ASSERT_EQ(module->shown(), GroupsModuleScreen::Shown::single);
  auto* showList = find(u"group-show-list"_s);
  ASSERT_NE(showList, nullptr);
  QTest::mouseClick(showList, Qt::LeftButton);
  settle();
  EXPECT_EQ(module->shown(), GroupsModuleScreen::Shown::list);
  EXPECT_FALSE(module->list()->isDirectoryMode());
}

TEST_F(GroupsModuleScreenTest, ASwitchedOffModuleOffersNoRetryAndOtherFailuresDo) {
  struct Case {
    const char* what;
    GroupsErrorReason reason;
    bool retry;
  };
  for (const Case& c : {Case{"module off", GroupsErrorReason::moduleDisabled, false},
                        Case{"offline", GroupsErrorReason::unknown, true}}) {
    script() = {.failure = std::make_exception_ptr(GroupsException(c.reason, u"server text"_s))};
    GroupsModuleScreen* module = open();
    EXPECT_EQ(module->shown(), GroupsModuleScreen::Shown::error) << c.what;
    EXPECT_EQ(find(u"groups-module-retry"_s) != nullptr, c.retry) << c.what;
    window_.reset();
    container_.reset();
    settle();
  }
}

class GroupsMasterDetailPaneTest : public GroupsModuleFixture {
 protected:
  void open(std::optional<QList<SmallGroup>> groups, int width = 1280,
            std::vector<foundation::Override> extra = {}) {
    script() = {.groups = groups};
    makeContainer(false, std::move(extra));
    pane_ = new GroupsMasterDetailPane(*container_, window_.get());
    pane_->setOnCollapsedChanged([this](bool collapsed) { reported_ << collapsed; });
    window_->resize(width, 800);
    pane_->resize(width, 800);
    window_->show();
    settle();
  }
  QString hostKey() const { return pane_->detailHost() ? pane_->detailHost()->objectName() : QString(); }

  GroupsMasterDetailPane* pane_ = nullptr;
  QList<bool> reported_;
};

TEST_F(GroupsMasterDetailPaneTest, WithoutGroupsOrOnANarrowWindowTheModuleScreenStandsAlone) {
  open(QList<SmallGroup>{});
  EXPECT_FALSE(pane_->showsPanes());
  EXPECT_TRUE(pane_->moduleScreen()->isVisible());
  publish({group(1, "Alpha"), group(2, "Beta")});
  EXPECT_TRUE(pane_->showsPanes());
  EXPECT_FALSE(pane_->moduleScreen()->isVisible());
  window_->resize(700, 800);
  pane_->resize(700, 800);
  settle();
  EXPECT_FALSE(pane_->showsPanes());
  EXPECT_LE(pane_->moduleScreen()->width(), 880);
}

TEST_F(GroupsMasterDetailPaneTest, TheSelectionIsByIdAndAGroupThatLeavesGivesThePlaceholder) {
  open(QList<SmallGroup>{group(1, "Alpha"), group(2, "Beta")});
  EXPECT_EQ(hostKey(), u"groups-pane-empty-host"_s);
  pane_->select(2);
  settle();
  EXPECT_EQ(hostKey(), u"groups-pane-2"_s);
  EXPECT_NE(find(u"group-detail-2"_s), nullptr);

  pane_->toggleCollapsed();
  settle();
  EXPECT_TRUE(pane_->collapsed()) << "collapsed while a group of the list is shown";

  publish({group(1, "Alpha")});
  EXPECT_EQ(hostKey(), u"groups-pane-empty-host"_s);
  EXPECT_FALSE(pane_->collapsed()) << "the master comes back so that another group can be chosen";
  EXPECT_EQ(reported_, (QList<bool>{true, false}));
}

TEST_F(GroupsMasterDetailPaneTest, OnlyASelectedGroupKeepsTheMasterCollapsed) {
  open(QList<SmallGroup>{group(1, "Alpha"), group(2, "Beta")});
  struct Case {
    const char* what;
    std::function<void()> show;
    QString host;
  };
  auto card = std::make_shared<const api::GroupPublicCard>(api::GroupPublicCard::fromJson(
      {{"id", 9}, {"name", "Nine"}, {"leaderFirstNames", foundation::Json::array()}}));
  const Case cases[] = {
      {"placeholder", [] {}, u"groups-pane-empty-host"_s},
      {"create form", [this] { pane_->compose(); }, u"groups-pane-create"_s},
      {"directory card", [this, card] { pane_->openCard(card); }, u"groups-pane-card-9"_s},
  };
  for (const Case& c : cases) {
    pane_->clear();
    c.show();
    settle();
    EXPECT_EQ(hostKey(), c.host) << c.what;
    reported_.clear();
    pane_->toggleCollapsed();
    settle();
    EXPECT_FALSE(pane_->collapsed()) << c.what;
    EXPECT_EQ(reported_, (QList<bool>{true, false})) << c.what;
  }

  pane_->compose();
  settle();
  pane_->clear();
  settle();
  EXPECT_EQ(hostKey(), u"groups-pane-empty-host"_s) << "closing the form clears the pane";
}

// The group open beside the list crosses the two-pane width with the window: on its own page when narrow,
// beside the list again when wide, the same group all the while.
TEST_F(GroupsMasterDetailPaneTest, AnOpenGroupCrossesTheTwoPaneWidthWithTheWindow) {
  std::vector<foundation::Route> routes;
  for (const char* pattern : {"/home", "/groups/:groupId"}) {
    routes.push_back(foundation::Route::screen(QString::fromLatin1(pattern),
                                               [](const foundation::RouteState&) { return new QWidget; }));
  }
  auto router = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/home"_s});
  open(QList<SmallGroup>{group(1, "Alpha"), group(2, "Beta")}, 1280,
       {appRouterProvider.overrideWithValue(router)});
  pane_->applyInputs({.active = true});
  pane_->select(2);
  settle();
  ASSERT_EQ(hostKey(), u"groups-pane-2"_s);
  const auto resize = [this](int width) {
    window_->resize(width, 800);
    pane_->resize(width, 800);
    settle();
  };

  resize(700);
  EXPECT_FALSE(pane_->showsPanes());
  EXPECT_EQ(router->location(), AppRoutes::groupDetailPath(2)) << "the group is on its own page";
  const auto* pushed = router->pages().last().state.extraAs<SmallGroupPtr>();
  ASSERT_TRUE(pushed && *pushed);
  EXPECT_EQ((*pushed)->name, u"Beta"_s);
  EXPECT_FALSE(pane_->selectedGroupId().has_value()) << "the group left the hidden detail";

  resize(1280);
  EXPECT_EQ(router->location(), u"/home"_s) << "the page came back into the pane";
  EXPECT_TRUE(pane_->showsPanes());
  EXPECT_EQ(pane_->selectedGroupId(), 2);
  EXPECT_EQ(hostKey(), u"groups-pane-2"_s);
  QWidget* detail = find(u"group-detail-2"_s);
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(detail->isVisibleTo(window_.get()));
}

TEST_F(GroupsMasterDetailPaneTest, TheMapTabShowsTheDirectoryMapNarrowedByTheMastersSearch) {
  open(QList<SmallGroup>{group(1, "Alpha"), group(2, "Beta")});
  transport_->setResponder([](const foundation::TransportRequest& r) {
    if (r.url.path() != u"/api/v1/groups/directory"_s)
      return foundation::FakeReply::json(404, {{"success", false}, {"error", {{"code", "NOT_FOUND"}}}});
    foundation::Json items = foundation::Json::array();
    const std::pair<qint64, const char*> cards[] = {{1, "Alpha"}, {5, "Alpine"}, {6, "Gamma"}};
    for (const auto& [id, name] : cards) {
      items.push_back({{"id", id},
                       {"name", name},
                       {"latitude", 55.7 + 0.05 * double(id)},
                       {"longitude", 37.6},
                       {"leaderFirstNames", foundation::Json::array()}});
    }
    return foundation::FakeReply::json(200, {{"success", true},
                                             {"data", items},
                                             {"error", nullptr},
                                             {"meta", {{"requestId", "r"}}},
                                             {"pagination", {{"cursor", ""}, {"hasMore", false}}}});
  });
  pane_->select(2);
  settle();
  const auto shownIds = [this] {
    QList<qint64> ids;
    auto* detail = find<GroupsMapDetail>(u"groups-pane-map"_s);
    if (!detail || !detail->map()) return ids;
    for (const api::GroupPublicCard& c : detail->map()->groups()) ids.append(c.id);
    return ids;
  };
  pane_->master()->selectTab(GroupsTab::map);
  settle();
  EXPECT_TRUE(pane_->showsMap());
  EXPECT_EQ(hostKey(), u"groups-pane-map"_s);
  EXPECT_EQ(pane_->selectedGroupId(), std::nullopt) << "the map replaces the selection";
  EXPECT_EQ(pane_->master()->effectiveTab(), GroupsTab::map);
  EXPECT_FALSE(pane_->master()->isDirectoryMode()) << "the master keeps the own list";
  ASSERT_TRUE(foundation::testing::driveUntil(*clock_, [&] { return !shownIds().isEmpty(); }));
  EXPECT_EQ(shownIds(), (QList<qint64>{1, 5, 6}));

  pane_->onListQueryChanged(u"alp"_s);
  settle();
  ASSERT_TRUE(foundation::testing::driveUntil(*clock_, [&] { return !shownIds().isEmpty(); }));
  EXPECT_EQ(shownIds(), (QList<qint64>{1, 5}));

  pane_->master()->selectTab(GroupsTab::list);
  settle();
  EXPECT_FALSE(pane_->showsMap());
  EXPECT_EQ(hostKey(), u"groups-pane-empty-host"_s);
  EXPECT_EQ(pane_->master()->effectiveTab(), GroupsTab::list);
}

}  // namespace
}  // namespace halvoren
