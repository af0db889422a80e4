// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/groups/presentation/list/groups_list_screen.h"

#include "app/core/session/session_test_support.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/inputs/list_search_empty.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/map/map_view.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/testing/row_menu_keys_testing.h"
#include "app/core/ui/testing/toggle_reading_testing.h"
#include "app/features/groups/application/directory/groups_catalog_source.h"
#include "app/features/groups/application/directory/groups_directory_query.h"
#include "app/features/groups/application/groups_permissions.h"
#include "app/features/groups/presentation/list/group_list_rows.h"
#include "app/features/groups/presentation/list/groups_filter_button.h"
#include "app/features/groups/presentation/list/groups_filter_sheet.h"
#include "app/features/groups/presentation/list/groups_view_toggle.h"
#include "app/features/groups/presentation/map/group_map_markers.h"
#include "app/features/groups/presentation/map/guest_groups_map_view.h"

#include <gtest/gtest.h>

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace halvoren {
namespace {

using foundation::FakeReply;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

SmallGroupPtr ownGroup(qint64 id, QString name, std::optional<qint64> district = std::nullopt,
                       std::optional<QString> districtName = std::nullopt) {
  SmallGroup g;
  g.id = id;
  g.name = std::move(name);
  g.districtId = district;
  g.districtName = std::move(districtName);
  g.viewerRole = GroupViewerRole::member;
  return std::make_shared<const SmallGroup>(g);
}

class GroupsListScreenTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    transport->setResponder([](const foundation::TransportRequest&) { return FakeReply::json(404, {}); });
  }
  void TearDown() override {
    window.reset();
    container.reset();
    settleDatabase();
    clearApplicationTheme();
  }
  void open(bool canManage, QList<SmallGroupPtr> groups, const char* language = "en") {
    window.reset();
    container.reset();
    container = makeContainer({initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"12"_s)),
                               canManageGroupsProvider.overrideWithValue(canManage),
                               groupsCatalogSourceProvider.overrideWithValue(MemberGroupsCatalog{})});
    window = std::make_unique<QWidget>();
    window->setLocale(QLocale(QString::fromLatin1(language)));
    window->resize(420, 800);
    GroupsListScreenHost host;
    host.onSelect = [this](SmallGroupPtr g) { selected.append(g->id); };
    host.onQueryChanged = [this](const QString& text) { queries.append(text); };
    screen = new GroupsListScreen(*container, std::move(host), window.get());
    screen->resize(420, 800);
    screen->setGroups(std::move(groups));
    window->show();
    foundation::testing::settleUi();
  }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (W* w : window->findChildren<W*>(key)) {
      if (w->isVisibleTo(window.get())) return w;
    }
    return nullptr;
  }
  QString ownEmptyText() const {
    auto* empty = find<ListSearchEmpty>(u"groups-own-empty"_s);
    return empty ? empty->content()->message() : QString();
  }
  void selectFacets(std::optional<qint64> district, std::optional<qint64> metro) {
    auto query = container->read(groupsDirectoryQueryProvider.notifier());
    query->selectDistrict(district);
    query->selectMetro(metro);
    foundation::testing::settleUi();
  }

  std::unique_ptr<QWidget> window;
  GroupsListScreen* screen = nullptr;
  QList<qint64> selected;
  QStringList queries;
};

TEST_F(GroupsListScreenTest, SearchNarrowsTheRowsTellsTheHostAndEndsWhenTheTabIsLeft) {
  open(false, {ownGroup(1, u"Alpha"_s), ownGroup(2, u"Beta"_s)});
  screen->setActive(true);
  screen->search()->activate();
  screen->search()->textController().setText(u" alp "_s);
  EXPECT_TRUE(queries.isEmpty()) << "told after the current turn";
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return !queries.isEmpty(); }, 10s));
  EXPECT_EQ(queries.last(), u"alp"_s);
  auto* list = find<VirtualListView>(u"groups-own-list"_s);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name), u"Small groups"_s)
      << "a reader hears which list it is in";
  EXPECT_EQ(list->model()->rowCount(), 1);
  screen->setActive(false);
  EXPECT_FALSE(screen->search()->isActive());
  EXPECT_EQ(screen->search()->query(), QString());
  EXPECT_EQ(list->model()->rowCount(), 2);
}

TEST_F(GroupsListScreenTest, EmptyTextsOfTheOwnList) {
  open(false, {});
  EXPECT_EQ(ownEmptyText(), u"Groups you are added to will appear here."_s);
  selectFacets(99, std::nullopt);
  EXPECT_EQ(ownEmptyText(), u"Nothing found"_s);

  open(false, {ownGroup(1, u"Alpha"_s, 5, u"North"_s)}, "ru");
  selectFacets(6, std::nullopt);
  EXPECT_EQ(ownEmptyText(), u"Ничего не найдено"_s);
  selectFacets(std::nullopt, std::nullopt);
  EXPECT_EQ(ownEmptyText(), QString());  // the list is shown again
  auto* list = find<VirtualListView>(u"groups-own-list"_s);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->model()->rowCount(), 1);
}

TEST_F(GroupsListScreenTest, TopBarCountsTheFacetsAndOffersCreateToManagers) {
  open(false, {ownGroup(1, u"Alpha"_s, 5, u"North"_s)});
  auto* filter = find<GroupsFilterButton>(u"groups-filter-button"_s);
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->count(), 0);
  EXPECT_EQ(find(u"groups-create-button"_s), nullptr);
  selectFacets(5, 7);
  EXPECT_EQ(filter->count(), 2);
  EXPECT_TRUE(filter->badge()->isVisibleTo(window.get()));

  open(true, {ownGroup(1, u"Alpha"_s)});
  EXPECT_NE(find<GlassIconButton>(u"groups-create-button"_s), nullptr);
}

TEST_F(GroupsListScreenTest, ARowTapOpensTheGroup) {
  open(false, {ownGroup(1, u"Alpha"_s), ownGroup(2, u"Beta"_s)});
  auto* list = find<VirtualListView>(u"groups-own-list"_s);
  ASSERT_NE(list, nullptr);
  list->layoutNow();
  const std::optional<QRectF> row = list->rowRect(GroupListRows::ownKeyOf(2));
  ASSERT_TRUE(row.has_value());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row->center().toPoint());
  foundation::testing::settleUi();
  EXPECT_EQ(selected, (QList<qint64>{2}));
}

foundation::Json cardJson(qint64 id, const char* name, std::optional<qint64> district = std::nullopt,
                          const char* districtName = nullptr) {
  foundation::Json card{{"id", id}, {"name", name}, {"leaderFirstNames", foundation::Json::array({"Anna"})}};
  if (district) card["districtId"] = *district;
  if (districtName) card["districtName"] = districtName;
  return card;
}

class GroupsDirectoryBodyTest : public GroupsListScreenTest {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    transport->setResponder([this](const foundation::TransportRequest& r) {
      if (r.url.path() != u"/api/v1/groups/directory"_s) return FakeReply::json(404, {});
      requests.append(r.url.query());
      foundation::Json items = foundation::Json::array();
      for (const foundation::Json& card : cards) {
        const bool districtAsked = r.url.query().contains(u"districtId="_s);
        if (districtAsked &&
            (!card.contains("districtId") ||
             r.url.query().indexOf(u"districtId="_s + QString::number(card["districtId"].get<qint64>())) < 0))
          continue;
        items.push_back(card);
      }
      return FakeReply::json(200,
                             {{"success", true},
                              {"data", items},
                              {"error", nullptr},
                              {"meta", {{"requestId", "r"}}},
                              {"pagination", {{"cursor", hasMore ? "next" : ""}, {"hasMore", hasMore}}}});
    });
  }
  void openDirectory() {
    window.reset();
    container.reset();
    container = makeContainer({initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"12"_s)),
                               canManageGroupsProvider.overrideWithValue(false),
                               groupsCatalogSourceProvider.overrideWithValue(MemberGroupsCatalog{})});
    window = std::make_unique<QWidget>();
    window->resize(420, 800);
    GroupsListScreenHost host;
    host.onSelect = [](SmallGroupPtr) {};
    host.directoryFirst = true;
    host.onOpenCard = [this](GroupPublicCardPtr card) { opened.append(card->id); };
    screen = new GroupsListScreen(*container, std::move(host), window.get());
    screen->resize(420, 800);
    window->show();
  }
  QStringList cardKeys() {
    auto* list = find<VirtualListView>(u"groups-directory-list"_s);
    QStringList keys;
    if (!list) return keys;
    for (int i = 0; i < list->model()->rowCount(); ++i) keys.append(list->model()->rowKey(i));
    return keys;
  }
  QString directoryEmptyText() const {
    auto* empty = find<ListSearchEmpty>(u"groups-directory-empty"_s);
    return empty ? empty->content()->message() : QString();
  }

  QList<foundation::Json> cards;
  bool hasMore = false;
  QStringList requests;
  QList<qint64> opened;
};

TEST_F(GroupsDirectoryBodyTest, CardsFacetsFromTheDirectoryAndItsEmptyTexts) {
  cards = {cardJson(1, "Alpha", 5, "North"), cardJson(2, "Beta", 6, "South")};
  openDirectory();
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return cardKeys().size() == 2; }, 10s));
  EXPECT_TRUE(screen->isDirectoryMode());
  EXPECT_EQ(cardKeys(), (QStringList{u"group-card-1"_s, u"group-card-2"_s}));
  EXPECT_EQ(find(u"groups-directory-load-more"_s), nullptr);  // no more pages: no footer

  // A district with no group empties the directory; its options stay for the sheet.
  cards = {};
  selectFacets(7, std::nullopt);
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return !directoryEmptyText().isEmpty(); }, 10s));
  EXPECT_EQ(directoryEmptyText(), u"No groups match the filters"_s);
  auto* filter = find<GroupsFilterButton>(u"groups-filter-button"_s);
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->count(), 1);
}

TEST_F(GroupsDirectoryBodyTest, ShowMoreWhileMorePagesAndACardOpensThroughTheHost) {
  cards = {cardJson(1, "Alpha"), cardJson(2, "Beta")};
  hasMore = true;
  openDirectory();
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return cardKeys().size() == 2; }, 10s));
  EXPECT_NE(find(u"groups-directory-load-more"_s), nullptr);
  EXPECT_EQ(find(u"groups-search-partial-hint"_s), nullptr);  // not searching
  auto* list = find<VirtualListView>(u"groups-directory-list"_s);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name), u"All church groups"_s)
      << "a reader hears which list it is in";
  list->layoutNow();
  const std::optional<QRectF> row = list->rowRect(u"group-card-2"_s);
  ASSERT_TRUE(row.has_value());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row->center().toPoint());
  foundation::testing::settleUi();
  EXPECT_EQ(opened, (QList<qint64>{2}));
}

TEST_F(GroupsDirectoryBodyTest, TheMapTabShowsTheDirectoryNarrowedByTheSearchWithTheViewersGroupsMarked) {
  const auto placed = [](qint64 id, const char* name, double lat, double lng, bool member) {
    foundation::Json card = cardJson(id, name);
    card["latitude"] = lat;
    card["longitude"] = lng;
    card["viewerIsMember"] = member;
    return card;
  };
  cards = {placed(1, "Alpha", 55.60, 37.40, true), placed(2, "Beta", 55.90, 37.80, false),
           placed(3, "Alpine", 55.75, 37.60, false), cardJson(4, "Alps without a place")};
  open(false, {ownGroup(1, u"Alpha"_s)});
  EXPECT_FALSE(screen->isDirectoryMode());
  auto* toggle = find<GroupsViewToggle>(u"groups-tab-toggle"_s);
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->selectedIndex(), 0);
  QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->segmentBox(1).center().toPoint());
  EXPECT_TRUE(screen->isDirectoryMode()) << "without a host tab the screen switches itself";
  EXPECT_EQ(toggle->selectedIndex(), 1);
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return screen->inlineMap() != nullptr; }, 10s));
  const auto shownIds = [this] {
    QList<qint64> ids;
    for (const api::GroupPublicCard& c : screen->inlineMap()->groups()) ids.append(c.id);
    return ids;
  };
  EXPECT_EQ(shownIds(), (QList<qint64>{1, 3, 4, 2}));
  MapView* map = screen->inlineMap()->map();
  ASSERT_NE(map, nullptr);
  auto* mine = qobject_cast<GroupMapPin*>(map->pinWidget(1));
  auto* other = qobject_cast<GroupMapPin*>(map->pinWidget(2));
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(mine->isMine());
  EXPECT_FALSE(other->isMine());

  screen->setActive(true);
  screen->search()->activate();
  screen->search()->textController().setText(u"alp"_s);
  foundation::testing::settleUi();
  EXPECT_EQ(shownIds(), (QList<qint64>{1, 3, 4}));
  EXPECT_EQ(screen->inlineMap()->map()->markers().size(), 2) << "the card without a place stays off the map";

  QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->segmentBox(0).center().toPoint());
  foundation::testing::settleUi();
  EXPECT_EQ(screen->inlineMap(), nullptr);
  EXPECT_FALSE(screen->isDirectoryMode());
}

class GroupsPinTest : public GroupsListScreenTest {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      if (key.endsWith(u"/pin"_s)) {
        pinCalls.append(key);
        return pinReply;
      }
      return FakeReply::json(404, {});
    });
  }
  QStringList toasts() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (auto* toast : window->findChildren<AppToast*>()) shown << toast->message();
    return shown;
  }
  void pinFromTheMenu(qint64 id) {
    auto* list = find<VirtualListView>(u"groups-own-list"_s);
    ASSERT_NE(list, nullptr);
    list->layoutNow();
    const std::optional<QRectF> row = list->rowRect(GroupListRows::ownKeyOf(id));
    ASSERT_TRUE(row.has_value());
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, row->center().toPoint());
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, row->center().toPoint());
    foundation::testing::settleUi();
    auto* action = find<TapTarget>(u"group-row-menu-pin"_s);
    ASSERT_NE(action, nullptr) << "no row menu";
    action->tap();
    foundation::testing::settleUi();
  }

  FakeReply pinReply = FakeReply::json(
      200, {{"success", true}, {"data", nullptr}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
  QStringList pinCalls;
};

SmallGroupPtr withRole(SmallGroupPtr group, GroupViewerRole role, bool pinned) {
  SmallGroup g = *group;
  g.viewerRole = role;
  g.isPinned = pinned;
  return std::make_shared<const SmallGroup>(g);
}

TEST_F(GroupsPinTest, TheRowMenuTogglesThePinAndARefusalShowsTheToast) {
  pinReply = FakeReply::json(
      403, {{"success", false}, {"data", nullptr}, {"error", {{"code", "FORBIDDEN"}, {"message", "no"}}}});
  open(false, {withRole(ownGroup(1, u"Alpha"_s), GroupViewerRole::admin, true),
               withRole(ownGroup(2, u"Beta"_s), GroupViewerRole::leader, false)});
  pinFromTheMenu(1);
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return !toasts().isEmpty(); }, 10s));
  EXPECT_EQ(pinCalls, QStringList{u"DELETE /api/v1/groups/1/pin"_s});
  EXPECT_EQ(toasts(), QStringList{u"Couldn't change the pin"_s});

  // A leader's row has no actions: a right click opens nothing.
  auto* list = find<VirtualListView>(u"groups-own-list"_s);
  const std::optional<QRectF> row = list->rowRect(GroupListRows::ownKeyOf(2));
  ASSERT_TRUE(row.has_value());
  QTest::mouseClick(list->viewport(), Qt::RightButton, {}, row->center().toPoint());
  foundation::testing::settleUi();
  EXPECT_EQ(find(u"group-row-menu-pin"_s), nullptr);
}

// The keyboard reaches the pin: the row keyboard walks the own groups and the menu key opens the row's menu
// under it, whose Return pins.
TEST_F(GroupsPinTest, TheRowKeyboardOpensTheMenuThatPins) {
  open(false, {withRole(ownGroup(1, u"Alpha"_s), GroupViewerRole::leader, false),
               withRole(ownGroup(2, u"Beta"_s), GroupViewerRole::admin, false)});
  auto* list = find<VirtualListView>(u"groups-own-list"_s);
  ASSERT_NE(list, nullptr);
  testing::expectRowMenuKeys(*window, {.list = list,
                                       .row = GroupListRows::ownKeyOf(2),
                                       .menu = u"group-row-menu"_s,
                                       .items = {u"group-row-menu-pin"_s},
                                       .settle = [] { foundation::testing::settleUi(); }});
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return !pinCalls.isEmpty(); }, 10s));
  EXPECT_EQ(pinCalls, QStringList{u"POST /api/v1/groups/2/pin"_s});
}

TEST_F(GroupsPinTest, ASuccessShowsNothingAndChangesNothingLocally) {
  open(false, {withRole(ownGroup(1, u"Alpha"_s), GroupViewerRole::responsible, false)});
  pinFromTheMenu(1);
  ASSERT_TRUE(foundation::testing::spinUntil([this] { return !pinCalls.isEmpty(); }, 10s));
  foundation::testing::settleUi();
  EXPECT_EQ(pinCalls, QStringList{u"POST /api/v1/groups/1/pin"_s});
  EXPECT_TRUE(toasts().isEmpty());
}

class GroupsFilterBodyTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::light()); }
  void TearDown() override { clearApplicationTheme(); }
};

TEST_F(GroupsFilterBodyTest, RowsReadTheChoiceAndResetClearsBoth) {
  QList<GroupsFilterSelection> applied;
  GroupsFilterBody body({{4, u"North"_s}}, {}, {.districtId = 4, .metroStationId = 9},
                        [&applied](const GroupsFilterSelection& s) { applied.append(s); });
  body.show();
  auto value = [](HalvorenFormRow* row) {
    auto* label = qobject_cast<KitLabel*>(row->valueWidget());
    return label ? label->text() : QString();
  };
  EXPECT_EQ(value(body.districtRow()), u"North"_s);
  EXPECT_EQ(value(body.metroRow()), u"All stations"_s);
  EXPECT_TRUE(body.districtRow()->hasOnTap());
  // Without metro options the row cannot be tapped and reads the all text, even for a chosen id.
  EXPECT_FALSE(body.metroRow()->hasOnTap());
  EXPECT_TRUE(body.resetCard()->isVisibleTo(&body));
  auto* reset = body.findChild<HalvorenFormRow*>(u"groups-filter-reset"_s);
  ASSERT_NE(reset, nullptr);
  reset->tap();
  EXPECT_EQ(applied, (QList<GroupsFilterSelection>{kEmptyGroupsFilterSelection}));
  EXPECT_TRUE(body.selection().isEmpty());
  EXPECT_FALSE(body.resetCard()->isVisibleTo(&body));
  body.apply({.districtId = 4});
  EXPECT_TRUE(body.resetCard()->isVisibleTo(&body));
  EXPECT_EQ(value(body.metroRow()), u"All stations"_s);
}

// The picker of a district or station is read as one choice of its options, by the names it draws, the
// current one chosen ("All districts" while none is).
TEST_F(GroupsFilterBodyTest, TheFacetPickerReadsEachOptionAndWhichIsChosen) {
  const QList<GroupsFacetOption> options = {{4, u"North"_s}, {7, u"South"_s}};
  struct Case {
    const char* what;
    std::optional<qint64> current;
    QStringList read;
  };
  const std::vector<Case> cases = {
      {"none chosen",
       std::nullopt,
       {u"All districts (radio button, on)"_s, u"North (radio button, off)"_s,
        u"South (radio button, off)"_s}},
      {"South chosen",
       7,
       {u"All districts (radio button, off)"_s, u"North (radio button, off)"_s,
        u"South (radio button, on)"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GroupsFacetPicker picker(u"All districts"_s, options, c.current);
    picker.show();
    EXPECT_EQ(testing::toggleReadings(&picker), c.read);
  }
}

}  // namespace
}  // namespace halvoren
