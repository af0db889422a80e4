#include "app/features/groups/presentation/list/group_list_tile.h"
#include "app/features/groups/presentation/list/group_tile_data.h"
#include "app/features/groups/presentation/list/groups_facets.h"
#include "app/features/groups/presentation/list/groups_list_filters.h"
#include "app/features/groups/presentation/list/groups_own_rows.h"
#include "app/features/groups/presentation/list/groups_view_toggle.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/row_pictures.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"

#include "foundation/testing/painted_texts.h"

#include <QtGui/QAccessible>
#include <QtGui/QPainter>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include "app/l10n/groups_strings.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

SmallGroupPtr group(qint64 id, QString name, std::optional<QString> address = std::nullopt,
                    std::optional<qint64> district = std::nullopt,
                    std::optional<qint64> station = std::nullopt, bool pinned = false) {
  SmallGroup g;
  g.id = id;
  g.name = std::move(name);
  g.address = std::move(address);
  g.districtId = district;
  g.nearestStationId = station;
  g.isPinned = pinned;
  return std::make_shared<const SmallGroup>(g);
}

QList<qint64> idsOf(const QList<SmallGroupPtr>& groups) {
  QList<qint64> ids;
  for (const SmallGroupPtr& g : groups) ids.append(g->id);
  return ids;
}

GroupsStrings stringsIn(const char* language) {
  static QWidget en;
  static QWidget ru;
  en.setLocale(QLocale(u"en"_s));
  ru.setLocale(QLocale(u"ru"_s));
  return GroupsStrings::of(QByteArray(language) == "ru" ? &ru : &en);
}

TEST(GroupsListTileTexts, ScheduleLabel) {
  struct Case {
    const char* language;
    std::optional<qint64> day;
    std::optional<QString> time;
    std::optional<QString> expected;
  };
  const Case cases[] = {
      {"en", 3, u"19:00"_s, u"Wed · 19:00"_s},
      {"ru", 3, u"19:00"_s, u"Ср · 19:00"_s},
      {"en", 3, std::nullopt, u"Wed"_s},
      {"en", 7, u""_s, u"Sun"_s},
      {"en", 0, u"19:00"_s, std::nullopt},
      {"en", 8, u"19:00"_s, std::nullopt},
      {"en", std::nullopt, u"19:00"_s, std::nullopt},
  };
  for (const Case& c : cases) {
    GroupTileData data;
    data.dayOfWeek = c.day;
    data.meetingTime = c.time;
    EXPECT_EQ(groupTileScheduleLabel(data, stringsIn(c.language)), c.expected)
        << c.language << " day " << c.day.value_or(-1);
  }
}

TEST(GroupsListTileTexts, MembersCountByLanguage) {
  const struct {
    const char* language;
    qint64 count;
    QString expected;
  } cases[] = {{"en", 1, u"1 member"_s},      {"en", 21, u"21 members"_s},    {"ru", 21, u"21 участник"_s},
               {"ru", 22, u"22 участника"_s}, {"ru", 25, u"25 участников"_s}, {"ru", 11, u"11 участников"_s}};
  for (const auto& c : cases) {
    EXPECT_EQ(stringsIn(c.language).groupsMembersCount(c.count), c.expected) << c.language << " " << c.count;
  }
}

TEST(GroupsListTileData, FromGroupLeadersAndMineRule) {
  SmallGroup g;
  g.id = 5;
  g.name = u"Alpha"_s;
  g.memberCount = 21;
  g.viewerIsMember = true;
  g.leaders = {{.userId = 1, .firstName = u"Anna"_s, .lastName = u"Lee"_s},
               {.userId = 2, .firstName = u" "_s, .username = u"boris"_s},
               {.userId = 3},
               {.userId = 4, .lastName = u"Orlova"_s, .avatarUrl = u"https://cdn/x.png"_s}};
  const GroupTileData managed = GroupTileData::fromGroup(g, true, /*canManage=*/true);
  QList<FacepileMember> expected{{.userId = 1, .name = u"Anna Lee"_s},
                                 {.userId = 2, .name = u"boris"_s},
                                 {.userId = 4, .name = u"Orlova"_s, .avatarUrl = u"https://cdn/x.png"_s}};
  EXPECT_EQ(managed.leaders, expected);
  EXPECT_TRUE(managed.isMine);
  EXPECT_TRUE(managed.hasPendingAttendance);
  EXPECT_EQ(managed.memberCount, 21);
  EXPECT_FALSE(GroupTileData::fromGroup(g, false, /*canManage=*/false).isMine);
  g.viewerIsMember.reset();
  EXPECT_FALSE(GroupTileData::fromGroup(g, false, true).isMine);
}

TEST(GroupsListTileData, FromCardWithoutLeaderRecordsNumbersTheFirstNames) {
  api::GroupPublicCard card;
  card.id = 40;
  card.name = u"Beta"_s;
  card.address = u""_s;
  card.leaderFirstNames = {u"Anna"_s, u""_s, u"Boris"_s};
  const GroupTileData data = GroupTileData::fromPublicCard(card);
  const QList<FacepileMember> expected{{.userId = 40, .name = u"Anna"_s}, {.userId = 41, .name = u"Boris"_s}};
  EXPECT_EQ(data.leaders, expected);
  EXPECT_FALSE(data.address.has_value());
  EXPECT_FALSE(data.memberCount.has_value());
  EXPECT_FALSE(data.isPinned);

  card.leaders = QList<api::GroupDirectoryLeader>{
      {.userId = 7, .firstName = u""_s}, {.userId = 8, .firstName = u"Vera"_s, .lastName = u"Orlova"_s}};
  EXPECT_EQ(GroupTileData::fromPublicCard(card).leaders,
            (QList<FacepileMember>{{.userId = 8, .name = u"Vera Orlova"_s}}));
}

TEST(GroupsListTileData, CardOfAnOwnGroupTakesItsCountPinAndLeaders) {
  api::GroupPublicCard card;
  card.id = 9;
  card.name = u"Gamma"_s;
  card.leaderFirstNames = {u"Anna"_s};
  card.viewerIsMember = true;
  SmallGroup own;
  own.id = 9;
  own.memberCount = 12;
  own.isPinned = true;
  own.isCrossChurch = true;
  own.leaders = {{.userId = 3, .firstName = u"Gleb"_s}};
  const GroupTileData withOwn = GroupTileData::fromPublicCard(card, true, &own);
  EXPECT_EQ(withOwn.memberCount, 12);
  EXPECT_TRUE(withOwn.isPinned);
  EXPECT_TRUE(withOwn.isCrossChurch);
  EXPECT_EQ(withOwn.leaders, (QList<FacepileMember>{{.userId = 3, .name = u"Gleb"_s}}));
  // Mine, but missing from the own list: marked as mine, no count, no pin.
  const GroupTileData missing = GroupTileData::fromPublicCard(card, true, nullptr);
  EXPECT_TRUE(missing.isMine);
  EXPECT_FALSE(missing.memberCount.has_value());
  EXPECT_FALSE(missing.isPinned);
}

struct Item {
  std::optional<qint64> id;
  std::optional<QString> label;
};

TEST(GroupsListFacets, DistinctIdsFirstLabelCodeUnitOrder) {
  const QList<Item> items{
      {1, u"beta"_s},    {2, u"Zeta"_s},  {1, u"other"_s}, {3, u""_s},     {std::nullopt, u"none"_s},
      {4, std::nullopt}, {5, u"Арбат"_s}, {3, u"alpha"_s}, {6, u"Alpha"_s}};
  const QList<GroupsFacetOption> options = groupsFacetOptions(
      items, [](const Item& i) { return i.id; }, [](const Item& i) { return i.label; });
  const QList<GroupsFacetOption> expected{
      {6, u"Alpha"_s}, {2, u"Zeta"_s}, {3, u"alpha"_s}, {1, u"beta"_s}, {5, u"Арбат"_s}};
  EXPECT_EQ(options, expected);
}

TEST(GroupsListFacets, SelectionCountAndLabels) {
  EXPECT_EQ(GroupsFilterSelection{}.activeCount(), 0);
  EXPECT_TRUE(kEmptyGroupsFilterSelection.isEmpty());
  EXPECT_EQ((GroupsFilterSelection{.districtId = 1, .metroStationId = 2}.activeCount()), 2);
  const QList<GroupsFacetOption> options{{4, u"North"_s}};
  EXPECT_EQ(groupsFacetLabel(options, 4, u"All"_s), u"North"_s);
  EXPECT_EQ(groupsFacetLabel(options, 9, u"All"_s), u"All"_s);  // an id no option carries
  EXPECT_EQ(groupsFacetLabel(options, std::nullopt, u"All"_s), u"All"_s);
}

TEST(GroupsListFilters, VisibleGroupsByFacetsAndSearch) {
  const QList<SmallGroupPtr> groups{
      group(1, u"Alpha Youth"_s, u"Lenina 5"_s, 10, 100), group(2, u"Beta"_s, std::nullopt, 10, 200),
      group(3, u"Gamma"_s, u"Alpha street"_s, 20, 100), group(4, u"Дельта"_s, u"Арбат 1"_s, 20, 200)};
  const struct {
    GroupsFilterSelection selection;
    QString search;
    QList<qint64> expected;
  } cases[] = {
      {{}, u""_s, {1, 2, 3, 4}},
      {{}, u"   "_s, {1, 2, 3, 4}},
      {{}, u"  ALPHA "_s, {1, 3}},  // the name or the address, in any letter case
      {{}, u"lenina"_s, {1}},
      {{}, u"beta street"_s, {}},  // a group without an address matches through its name only
      {{}, u"арбат"_s, {4}},
      {{.districtId = 10}, u""_s, {1, 2}},
      {{.metroStationId = 100}, u""_s, {1, 3}},
      {{.districtId = 20, .metroStationId = 200}, u""_s, {4}},
      {{.districtId = 10}, u"gamma"_s, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(idsOf(visibleGroups(groups, c.selection, c.search)), c.expected) << c.search.toStdString();
  }
}

TEST(GroupsListFilters, CardsBySearchText) {
  api::GroupPublicCard a;
  a.id = 1;
  a.name = u"Alpha"_s;
  a.address = u""_s;
  api::GroupPublicCard b;
  b.id = 2;
  b.name = u"Beta"_s;
  b.address = u"Alpha lane"_s;
  const QList<api::GroupPublicCard> cards{a, b};
  auto ids = [](const QList<api::GroupPublicCard>& list) {
    QList<qint64> out;
    for (const auto& c : list) out.append(c.id);
    return out;
  };
  EXPECT_EQ(ids(filterGroupCards(cards, u"  "_s)), (QList<qint64>{1, 2}));
  EXPECT_EQ(ids(filterGroupCards(cards, u" alpha "_s)), (QList<qint64>{1, 2}));
  EXPECT_EQ(ids(filterGroupCards(cards, u"lane"_s)), (QList<qint64>{2}));
}

TEST(GroupsListFilters, PinnedFirstKeepsEachPartsOrder) {
  const QList<SmallGroupPtr> groups{group(1, u"a"_s), group(2, u"b"_s, {}, {}, {}, true), group(3, u"c"_s),
                                    group(4, u"d"_s, {}, {}, {}, true)};
  EXPECT_EQ(idsOf(pinnedFirst(groups)), (QList<qint64>{2, 4, 1, 3}));
}

TEST(GroupsListFilters, EmptyTexts) {
  const struct {
    bool directory;
    GroupsFilterSelection selection;
    QString search;
    GroupsEmptyText expected;
  } cases[] = {
      {false, {}, u""_s, GroupsEmptyText::notInAnyGroup},
      {false, {}, u"   "_s, GroupsEmptyText::notInAnyGroup},
      {false, {.districtId = 1}, u""_s, GroupsEmptyText::nothingFound},
      {false, {}, u"x"_s, GroupsEmptyText::nothingFound},
      {true, {}, u""_s, GroupsEmptyText::catalogEmpty},
      {true, {.metroStationId = 2}, u""_s, GroupsEmptyText::noFilterMatch},
      {true, {.metroStationId = 2}, u" x "_s, GroupsEmptyText::nothingFound},
  };
  for (const auto& c : cases) {
    const GroupsEmptyText got =
        c.directory ? directoryEmptyText(c.selection, c.search) : ownGroupsEmptyText(c.selection, c.search);
    EXPECT_EQ(got, c.expected) << c.directory << " " << c.search.toStdString();
  }
}

TEST(GroupsListOwnRows, PinOnlyForAdminAndResponsibleAndTheDotOnlyForEditors) {
  const struct {
    GroupViewerRole role;
    bool pin;
    bool dot;
  } cases[] = {{GroupViewerRole::admin, true, true},
               {GroupViewerRole::responsible, true, true},
               {GroupViewerRole::leader, false, true},
               {GroupViewerRole::member, false, false},
               {GroupViewerRole::unknown, false, false}};
  for (const auto& c : cases) {
    SmallGroup g;
    g.id = 7;
    g.name = u"Alpha"_s;
    g.viewerRole = c.role;
    GroupsOwnRows own;
    own.setGroups({std::make_shared<const SmallGroup>(g)}, {.canManage = false, .pendingGroupIds = {7}});
    const QList<GroupListRows::Row> rows = own.rowsFor({}, QString());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].key, u"group-row-7"_s);
    EXPECT_EQ(rows[0].pinAction, c.pin) << toString(c.role).toStdString();
    EXPECT_EQ(rows[0].data.hasPendingAttendance, c.dot) << toString(c.role).toStdString();
  }
}

TEST(GroupsListOwnRows, RowsFollowTheFacetsAndSearchWithPinnedFirst) {
  const QList<SmallGroupPtr> groups{group(1, u"Alpha"_s, u"Lenina 5"_s, 10),
                                    group(2, u"Beta"_s, {}, 10, {}, true),
                                    group(3, u"Alpine"_s, {}, 20, {}, true)};
  GroupsOwnRows own;
  own.setGroups(groups, {});
  auto keys = [&own](const GroupsFilterSelection& selection, const QString& text) {
    QStringList out;
    for (const auto& row : own.rowsFor(selection, text)) out.append(row.key);
    return out;
  };
  EXPECT_EQ(keys({}, u""_s), (QStringList{u"group-row-2"_s, u"group-row-3"_s, u"group-row-1"_s}));
  EXPECT_EQ(keys({}, u" ALP "_s), (QStringList{u"group-row-3"_s, u"group-row-1"_s}));
  EXPECT_EQ(keys({.districtId = 10}, u""_s), (QStringList{u"group-row-2"_s, u"group-row-1"_s}));
  EXPECT_EQ(keys({.districtId = 10}, u"lenina"_s), (QStringList{u"group-row-1"_s}));
}

TEST(GroupsListRowsModel, RepeatedKeysKeepTheFirstRow) {
  GroupListRows rows;
  GroupTileData a;
  a.id = 1;
  a.name = u"First"_s;
  GroupTileData b = a;
  b.name = u"Second"_s;
  rows.setRows({{.key = u"group-card-1"_s, .data = a}, {.key = u"group-card-1"_s, .data = b}});
  ASSERT_EQ(rows.rowCount(), 1);
  EXPECT_EQ(rows.rows()[0].data.name, u"First"_s);
  EXPECT_EQ(rows.indexOfKey(u"group-card-1"_s), 0);
}

TEST(GroupsListTilePainting, LeadersFacesShowOneLetterInAnyScript) {
  setApplicationTheme(HalvorenTheme::light());
  QWidget view;
  view.resize(600, 100);
  GroupTileData data;
  data.id = 4;
  data.name = u"Youth"_s;
  data.leaders = {{.userId = 1, .name = u"Peter White"_s}, {.userId = 2, .name = u"Мария Иванова"_s}};
  foundation::testing::PaintedTexts texts(QSize(600, 100));
  {
    QPainter p(&texts);
    const RowPictures pictures(GroupListTile::kThumbSize, [] {});
    GroupListTile::paint(p, QRectF(0, 0, 600, GroupListTile::measure(data, 600, &view)), data, {}, pictures,
                         &view);
  }
  EXPECT_TRUE(texts.texts().contains(u"P"_s)) << texts.joined().toStdString();
  EXPECT_TRUE(texts.texts().contains(u"М"_s)) << texts.joined().toStdString();
  EXPECT_FALSE(texts.joined().contains(QChar(0x2026))) << texts.joined().toStdString();
  clearApplicationTheme();
}

TEST(GroupsListViewToggle, EveryTapReportsItsSegmentAlsoTheChosenOne) {
  setApplicationTheme(HalvorenTheme::light());
  QList<int> taps;
  GroupsViewToggle toggle({u"List"_s, u"Map"_s}, 0, [&taps](int index) { taps.append(index); });
  toggle.resize(200, GroupsViewToggle::kHeight);
  toggle.show();
  QTest::mouseClick(&toggle, Qt::LeftButton, {}, toggle.segmentBox(0).center().toPoint());
  QTest::mouseClick(&toggle, Qt::LeftButton, {}, toggle.segmentBox(1).center().toPoint());
  EXPECT_EQ(taps, (QList<int>{0, 1}));
  EXPECT_EQ(toggle.selectedIndex(), 0);  // the owner decides what is chosen
  clearApplicationTheme();
}

// A screen reader hears the toggle as a button named with the view it shows, told again when the view
// changes; its press goes to the next view as Space does.
TEST(GroupsListViewToggle, IsReadAsAButtonNamedWithTheViewItShows) {
  setApplicationTheme(HalvorenTheme::light());
  QWidget window;
  QList<int> taps;
  GroupsViewToggle* toggle = nullptr;
  toggle = new GroupsViewToggle(
      {u"List"_s, u"Map"_s}, 0,
      [&taps, &toggle](int index) {
        taps.append(index);
        toggle->setSelectedIndex(index);
      },
      &window);
  window.show();
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(toggle);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->role(), QAccessible::Button);
  EXPECT_EQ(node->text(QAccessible::Name), u"List"_s);
  testing::AccessibleEventRecorder heard;
  ASSERT_NE(node->actionInterface(), nullptr);
  node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(taps, QList<int>{1});
  EXPECT_EQ(node->text(QAccessible::Name), u"Map"_s);
  EXPECT_EQ(heard.names(QAccessible::NameChanged), QStringList{u"Map"_s}) << "the new view is told";
  clearApplicationTheme();
}

// By keyboard: Tab reaches the toggle, and the keys choose a segment as its owner would hear a tap on it
// (the owner then shows it chosen); a key that would leave the ends chooses nothing.
TEST(GroupsListViewToggle, KeysChooseTheSegmentBesideAndTabReachesIt) {
  setApplicationTheme(HalvorenTheme::light());
  QWidget window;
  QList<int> taps;
  GroupsViewToggle* toggle = nullptr;
  toggle = new GroupsViewToggle(
      {u"List"_s, u"Map"_s}, 0,
      [&taps, &toggle](int index) {
        taps.append(index);
        toggle->setSelectedIndex(index);
      },
      &window);
  toggle->setGeometry(0, 60, 200, GroupsViewToggle::kHeight);
  window.resize(220, 120);
  window.show();
  QApplication::setActiveWindow(&window);
  EXPECT_TRUE(toggle->focusPolicy() & Qt::TabFocus);
  toggle->setFocus(Qt::TabFocusReason);
  const QImage plain = [&] {
    QWidget other(&window);
    other.setFocusPolicy(Qt::StrongFocus);
    other.setFocus();
    QImage shot = toggle->grab().toImage();
    toggle->setFocus(Qt::TabFocusReason);
    return shot;
  }();
  QTest::keyClick(toggle, Qt::Key_Shift);  // the keyboard is what the person uses
  EXPECT_NE(toggle->grab().toImage(), plain) << "the ring shows while the toggle has the keyboard";
  struct Step {
    Qt::Key key;
    QList<int> heard;
  };
  const Step steps[] = {{Qt::Key_Left, {}},
                        {Qt::Key_Right, {1}},
                        {Qt::Key_Right, {1}},
                        {Qt::Key_Home, {1, 0}},
                        {Qt::Key_End, {1, 0, 1}},
                        {Qt::Key_Space, {1, 0, 1, 0}},
                        {Qt::Key_Return, {1, 0, 1, 0, 1}}};
  for (const Step& step : steps) {
    SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
    QTest::keyClick(toggle, step.key);
    EXPECT_EQ(taps, step.heard);
  }
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
