// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/groups/list/groups_list_screen.h"

#include "app/core/session/session_test_support.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/inputs/list_search_empty.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/groups/application/groups_permissions.h"
#include "app/features/groups/directory/groups_catalog_source.h"
#include "app/features/groups/directory/groups_directory_query.h"
#include "app/features/groups/list/group_list_rows.h"
#include "app/features/groups/list/groups_filter_button.h"
#include "app/features/groups/list/groups_filter_sheet.h"

#include <gtest/gtest.h>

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
};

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

class GroupsFilterBodyTest : public testing::Test {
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

}  // namespace
}  // namespace halvoren
