#include "app/core/config/maps_config.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/list_search_empty.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/top_bar_back_button.h"
#include "app/core/utils/external_links.h"
#include "app/features/groups/application/guests/guest_groups_providers.h"
#include "app/features/groups/application/guests/guest_groups_query.h"
#include "app/features/groups/domain/groups_exception.h"
#include "app/features/groups/domain/guest_groups_exception.h"
#include "app/features/groups/presentation/detail/group_action_buttons.h"
#include "app/features/groups/presentation/detail/group_address_row.h"
#include "app/features/groups/presentation/detail/group_fact_row.h"
#include "app/features/groups/presentation/detail/group_public_detail_screen.h"
#include "app/features/groups/presentation/list/group_list_rows.h"
#include "app/features/groups/presentation/list/groups_filter_button.h"
#include "app/features/groups/presentation/list/groups_view_toggle.h"
#include "app/features/groups/presentation/showcase/guest_group_detail_entry_screen.h"
#include "app/features/groups/presentation/showcase/guest_groups_list_body.h"
#include "app/features/groups/presentation/showcase/guest_groups_rules.h"
#include "app/features/groups/presentation/showcase/guest_groups_screen.h"
#include "app/l10n/groups_showcase_strings.h"

#include "foundation/async/completer.h"
#include "foundation/async/spawn.h"
#include "foundation/ports/fake_url_launcher.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using CardPtr = std::shared_ptr<const api::GroupPublicCard>;

api::GroupPublicCard card(qint64 id, QString name) {
  api::GroupPublicCard c;
  c.id = id;
  c.name = std::move(name);
  return c;
}

api::GroupPublicCard inDistrict(qint64 id, std::optional<qint64> district,
                                std::optional<QString> districtName,
                                std::optional<qint64> station = std::nullopt,
                                std::optional<QString> stationName = std::nullopt) {
  api::GroupPublicCard c = card(id, u"Group "_s + QString::number(id));
  c.districtId = district;
  c.districtName = std::move(districtName);
  c.nearestStationId = station;
  c.nearestStationName = std::move(stationName);
  return c;
}

// ---- decisions without widgets ----

class GuestGroupsRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { widget.setLocale(QLocale(u"en"_s)); }
  GroupsShowcaseStrings strings() const { return GroupsShowcaseStrings::of(&widget); }
  QWidget widget;
};

TEST_F(GuestGroupsRulesTest, TheEmptyTextTellsAFilteredListFromAnEmptyChurch) {
  GuestGroupsQueryState state;
  EXPECT_FALSE(state.isFiltered());
  EXPECT_EQ(guestGroupsEmptyText(strings(), state.isFiltered()), u"No groups to show yet"_s);
  struct Case {
    const char* what;
    GuestGroupsQueryState state;
  };
  GuestGroupsQueryState district;
  district.districtId = 4;
  GuestGroupsQueryState metro;
  metro.metroStationId = 9;
  GuestGroupsQueryState position;
  position.latitude = 55.7;
  position.longitude = 37.6;
  for (const Case& c : {Case{"district", district}, Case{"metro", metro}, Case{"position", position}}) {
    EXPECT_EQ(guestGroupsEmptyText(strings(), c.state.isFiltered()), u"No groups match the filters"_s)
        << c.what;
  }
  GuestGroupsQueryState halfPosition;
  halfPosition.latitude = 55.7;
  EXPECT_EQ(guestGroupsEmptyText(strings(), halfPosition.isFiltered()), u"No groups to show yet"_s)
      << "a latitude alone is no position";
}

TEST_F(GuestGroupsRulesTest, OnlyTheNotPublicRefusalHasItsOwnErrorText) {
  struct Case {
    const char* what;
    std::exception_ptr error;
    QString text;
  };
  const QString generic = u"Couldn't load groups"_s;
  const Case cases[] = {
      {"not public", std::make_exception_ptr(GuestGroupsException(GuestGroupsErrorReason::notPublic)),
       u"This organization's groups aren't public"_s},
      {"group not found",
       std::make_exception_ptr(GuestGroupsException(GuestGroupsErrorReason::groupNotFound)), generic},
      {"rate limited",
       std::make_exception_ptr(GuestGroupsException(GuestGroupsErrorReason::rateLimited, u"slow"_s)),
       generic},
      {"groups failure", std::make_exception_ptr(GroupsException(GroupsErrorReason::forbidden)), generic},
      {"anything else", std::make_exception_ptr(std::runtime_error("boom")), generic},
      {"no error", nullptr, generic},
  };
  for (const Case& c : cases) EXPECT_EQ(guestGroupsErrorText(strings(), c.error), c.text) << c.what;
}

TEST_F(GuestGroupsRulesTest, TheLocationHintFollowsTheLastOutcome) {
  const QString failed = u"Couldn't get your location — pick a district or metro instead"_s;
  struct Case {
    std::optional<LocationOutcome> outcome;
    std::optional<QString> hint;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt},
      {LocationOutcome::granted, std::nullopt},
      {LocationOutcome::denied, u"Location access denied — pick a district or metro instead"_s},
      {LocationOutcome::serviceDisabled,
       u"Location is turned off — turn it on or pick a district or metro"_s},
      {LocationOutcome::unsupported, failed},
      {LocationOutcome::error, failed},
  };
  for (const Case& c : cases) EXPECT_EQ(guestGroupsLocationHint(strings(), c.outcome), c.hint);
}

TEST_F(GuestGroupsRulesTest, FacetOptionsAreOnePerIdWithTheFirstNameSortedByName) {
  const QList<api::GroupPublicCard> cards = {
      inDistrict(1, 7, u"Zamoskvorechye"_s, 30, u"Tverskaya"_s),
      inDistrict(2, 3, u"Arbat"_s, 31, u"Arbatskaya"_s),
      inDistrict(3, 7, u"Later name"_s, 30, u"Other"_s),  // the first name met wins
      inDistrict(4, 5, u""_s, std::nullopt, u"No id"_s),  // no name, no id: left out
      inDistrict(5, std::nullopt, u"No id"_s, 32, std::nullopt),
      inDistrict(6, 8, u"Basmanny"_s, 33, u"Baumanskaya"_s),
  };
  EXPECT_EQ(guestGroupsDistrictOptions(cards),
            (QList<GroupsFacetOption>{{3, u"Arbat"_s}, {8, u"Basmanny"_s}, {7, u"Zamoskvorechye"_s}}));
  EXPECT_EQ(guestGroupsMetroOptions(cards),
            (QList<GroupsFacetOption>{{31, u"Arbatskaya"_s}, {33, u"Baumanskaya"_s}, {30, u"Tverskaya"_s}}));
  EXPECT_TRUE(guestGroupsDistrictOptions({}).isEmpty());
}

TEST_F(GuestGroupsRulesTest, TheFilterCountAddsAPositionToTheChosenFacets) {
  GuestGroupsQueryState state;
  EXPECT_EQ(guestGroupsFilterCount(state), 0);
  state.districtId = 2;
  EXPECT_EQ(guestGroupsFilterCount(state), 1);
  state.metroStationId = 3;
  EXPECT_EQ(guestGroupsFilterCount(state), 2);
  state.latitude = 55.0;
  EXPECT_EQ(guestGroupsFilterCount(state), 2) << "half a position";
  state.longitude = 37.0;
  EXPECT_EQ(guestGroupsFilterCount(state), 3);
  EXPECT_EQ(guestGroupsFilterSelection(state), (GroupsFilterSelection{.districtId = 2, .metroStationId = 3}));
}

TEST_F(GuestGroupsRulesTest, AFullMemberOpensTheOwnGroupPageAndAGuestThePublicPageWithTheCard) {
  EXPECT_EQ(showcaseGroupLocation(true, u"grace"_s, 5), (ShowcaseGroupLocation{u"/groups/5"_s, false}));
  EXPECT_EQ(showcaseGroupLocation(false, u"grace"_s, 5),
            (ShowcaseGroupLocation{u"/c/grace/groups/5"_s, true}));
}

TEST_F(GuestGroupsRulesTest, TheCardByIdIsTheFirstWithThatId) {
  api::GroupPublicCard first = card(5, u"First"_s);
  api::GroupPublicCard second = card(5, u"Second"_s);
  const QList<api::GroupPublicCard> cards = {card(1, u"One"_s), first, second};
  ASSERT_TRUE(guestGroupCardById(cards, 5).has_value());
  EXPECT_EQ(guestGroupCardById(cards, 5)->name, u"First"_s);
  EXPECT_FALSE(guestGroupCardById(cards, 9).has_value());
}

// ---- screens ----

// The guest list of every slug as the test scripts it: an answer, a failure or a wait; each read counts.
struct GuestListScript {
  enum class Mode { value, failure, wait };
  Mode mode = Mode::wait;
  QList<api::GroupPublicCard> cards;
  GuestGroupsErrorReason reason = GuestGroupsErrorReason::unknown;
  int reads = 0;
  std::vector<foundation::Completer<void>> waiting;

  void release() {
    for (auto& gate : waiting) gate.tryComplete();
    waiting.clear();
  }
};

QCoro::Task<QList<api::GroupPublicCard>> scriptedGuestList(std::shared_ptr<GuestListScript> script) {
  ++script->reads;
  if (script->mode == GuestListScript::Mode::wait) {
    foundation::Completer<void> gate;
    script->waiting.push_back(gate);
    co_await gate.future();
  }
  if (script->mode == GuestListScript::Mode::failure) throw GuestGroupsException(script->reason);
  QList<api::GroupPublicCard> answer = script->cards;
  co_return answer;
}

class ShowcaseScreenTest : public testing::ScreenFixture {
 protected:
  ~ShowcaseScreenTest() override {
    script_->release();
    foundation::testing::settleUi();
    stop();
  }

  void start(const char* language = "en") {
    std::vector<foundation::Override> o;
    const auto script = script_;
    // As the real list does, the scripted one is read again whenever the slug's query changes.
    o.push_back(guestGroupsProvider.overrideWith([script](foundation::Ref ref, QString slug) {
      ref.watch(guestGroupsQueryProvider(slug));
      return scriptedGuestList(script);
    }));
    auto* self = this;
    o.push_back(isFullMemberOfShowcaseProvider.overrideWith(
        [self](foundation::Ref&, const QString& slug) { return self->fullMember_ && slug == u"grace"_s; }));
    o.push_back(deepLinkExternalLinksProvider.overrideWithValue(
        std::make_shared<ExternalLinks>(launcher_, QUrl(u"https://halvoren.test"_s))));
    o.push_back(yandexMapsOriginProvider.overrideWithValue(QUrl(u"https://yandex.ru"_s)));
    o.push_back(routerOverride({"/home", "/groups/:groupId", "/c/:slug", "/c/:slug/groups",
                                "/c/:slug/groups/:groupId", "/c/:slug/groups/:groupId/join"}));
    ScreenFixture::start(std::move(o), QSize(420, 860), QLocale(QString::fromLatin1(language)));
  }

  void answer(QList<api::GroupPublicCard> cards) {
    script_->mode = GuestListScript::Mode::value;
    script_->cards = std::move(cards);
    script_->release();
    settle();
  }
  void fail(GuestGroupsErrorReason reason) {
    script_->mode = GuestListScript::Mode::failure;
    script_->reason = reason;
    script_->release();
    settle();
  }
  // Only shown widgets count here, and only those not on their way out.
  template <typename W = QWidget>
  W* find(const QString& key) const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return foundation::testing::findShownKey<W>(*window_, key);
  }
  bool shown(const QString& key) const { return find(key) != nullptr; }
  void click(const QString& key) {
    foundation::testing::clickCentre(find(key), key);
    settle();
  }
  void clickRow(const QString& listKey, const QString& rowKey) {
    auto* list = find<VirtualListView>(listKey);
    ASSERT_NE(list, nullptr) << "no list " << listKey.toStdString();
    list->layoutNow();
    const std::optional<QRectF> row = list->rowRect(rowKey);
    ASSERT_TRUE(row.has_value()) << "no row " << rowKey.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row->center().toPoint());
    settle();
  }
  std::shared_ptr<GuestGroupsQuery> query(const QString& slug = u"grace"_s) {
    return container_->read(guestGroupsQueryProvider(slug).notifier());
  }
  QString emptyText() const {
    auto* empty = find<ListSearchEmptyContent>(u"guest-groups-empty"_s);
    return empty ? empty->message() : QString();
  }
  CardPtr topCard() const {
    const auto* c = std::any_cast<CardPtr>(&router_->pages().last().state.extra);
    return c ? *c : nullptr;
  }
  bool topHasExtra() const { return router_->pages().last().state.extra.has_value(); }

  std::shared_ptr<GuestListScript> script_ = std::make_shared<GuestListScript>();
  bool fullMember_ = false;
  std::shared_ptr<foundation::FakeUrlLauncher> launcher_ = std::make_shared<foundation::FakeUrlLauncher>();
};

TEST_F(ShowcaseScreenTest, TheListShowsTheCardsInTheirOrderAfterTheSpinner) {
  start();
  place(new GuestGroupsScreen(*container_, u"grace"_s));
  EXPECT_TRUE(shown(u"guest-groups-loading"_s));
  answer({card(9, u"Zeta"_s), card(2, u"Alpha"_s), card(5, u"Mid"_s)});
  EXPECT_FALSE(shown(u"guest-groups-loading"_s));
  auto* list = find<VirtualListView>(u"guest-groups-list"_s);
  ASSERT_NE(list, nullptr);
  auto* rows = static_cast<GroupListRows*>(list->model());
  QStringList keys;
  for (const auto& row : rows->rows()) keys.append(row.key);
  EXPECT_EQ(keys, (QStringList{u"group-card-9"_s, u"group-card-2"_s, u"group-card-5"_s}));
  EXPECT_FALSE(shown(u"guest-groups-empty"_s));
}

TEST_F(ShowcaseScreenTest, ATappedCardOpensThePublicPageForAGuestAndTheOwnPageForAFullMember) {
  struct Case {
    bool fullMember;
    QString location;
    bool card;
  };
  for (const Case& c : {Case{false, u"/c/grace/groups/5"_s, true}, Case{true, u"/groups/5"_s, false}}) {
    SCOPED_TRACE(c.fullMember ? "full member" : "guest");
    script_ = std::make_shared<GuestListScript>();
    fullMember_ = c.fullMember;
    start();
    place(new GuestGroupsScreen(*container_, u"grace"_s));
    answer({card(2, u"Alpha"_s), card(5, u"Bravo"_s)});
    clickRow(u"guest-groups-list"_s, u"group-card-5"_s);
    EXPECT_EQ(router_->location(), c.location);
    if (c.card) {
      ASSERT_NE(topCard(), nullptr);
      EXPECT_EQ(topCard()->name, u"Bravo"_s);
    } else {
      EXPECT_FALSE(topHasExtra()) << "the member's own page loads the group itself";
    }
    window_.reset();
  }
}

TEST_F(ShowcaseScreenTest, AnEmptyListSaysWhetherTheFiltersHideTheGroups) {
  start();
  place(new GuestGroupsScreen(*container_, u"grace"_s));
  answer({});
  EXPECT_EQ(emptyText(), u"No groups to show yet"_s);
  const int reads = script_->reads;
  query()->selectDistrict(4);
  settle();
  EXPECT_GT(script_->reads, reads) << "a filter reads the list again";
  EXPECT_EQ(emptyText(), u"No groups match the filters"_s);
  query()->selectDistrict(std::nullopt);
  query()->selectMetro(12);
  settle();
  EXPECT_EQ(emptyText(), u"No groups match the filters"_s);
  query()->selectMetro(std::nullopt);
  settle();
  EXPECT_EQ(emptyText(), u"No groups to show yet"_s);
}

TEST_F(ShowcaseScreenTest, AFailedListSaysWhyAndRetryReadsItAgain) {
  struct Case {
    GuestGroupsErrorReason reason;
    QString text;
  };
  for (const Case& c :
       {Case{GuestGroupsErrorReason::notPublic, u"This organization's groups aren't public"_s},
        Case{GuestGroupsErrorReason::unknown, u"Couldn't load groups"_s}}) {
    SCOPED_TRACE(c.text.toStdString());
    script_ = std::make_shared<GuestListScript>();
    start();
    place(new GuestGroupsScreen(*container_, u"grace"_s));
    fail(c.reason);
    auto* message = find<KitLabel>(u"guest-groups-error"_s);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), c.text);
    const int reads = script_->reads;
    script_->mode = GuestListScript::Mode::value;
    script_->cards = {card(3, u"Back again"_s)};
    click(u"guest-groups-error-retry"_s);
    EXPECT_EQ(script_->reads, reads + 1);
    EXPECT_TRUE(shown(u"group-card-3"_s) || find<VirtualListView>(u"guest-groups-list"_s) != nullptr);
    EXPECT_FALSE(shown(u"guest-groups-error"_s));
    window_.reset();
  }
}

TEST_F(ShowcaseScreenTest, TheFilterButtonShowsOnlyWithSomethingToFilterAndCountsTheChoice) {
  start();
  auto* screen = place(new GuestGroupsScreen(*container_, u"grace"_s));
  answer({card(1, u"No facets"_s)});
  EXPECT_FALSE(screen->filterButton()->isVisible()) << "no district, no metro, nothing chosen";
  EXPECT_TRUE(shown(u"guest-groups-tab-toggle"_s));

  script_->cards = {inDistrict(1, 7, u"Arbat"_s)};
  container_->invalidate(guestGroupsProvider(u"grace"_s));
  settle();
  auto* filter = find<GroupsFilterButton>(u"guest-groups-filter-button"_s);
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->count(), 0);
  query()->selectDistrict(7);
  settle();
  EXPECT_EQ(find<GroupsFilterButton>(u"guest-groups-filter-button"_s)->count(), 1);

  // A choice that leaves nothing to list keeps the button, so that it can be undone.
  script_->cards = {};
  query()->selectMetro(30);
  settle();
  filter = find<GroupsFilterButton>(u"guest-groups-filter-button"_s);
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->count(), 2);
}

TEST_F(ShowcaseScreenTest, TheMapTabShowsTheMapAndTheListTabBringsTheListBack) {
  start();
  auto* screen = place(new GuestGroupsScreen(*container_, u"grace"_s));
  answer({card(1, u"Alpha"_s)});
  auto* toggle = find<GroupsViewToggle>(u"guest-groups-tab-toggle"_s);
  ASSERT_NE(toggle, nullptr);
  QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->segmentBox(1).center().toPoint());
  settle();
  EXPECT_EQ(screen->tab(), GroupsTab::map);
  EXPECT_TRUE(shown(u"guest-groups-map-view"_s));
  EXPECT_FALSE(shown(u"guest-groups-list"_s));
  const int reads = script_->reads;
  QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->segmentBox(0).center().toPoint());
  settle();
  EXPECT_EQ(screen->tab(), GroupsTab::list);
  EXPECT_TRUE(shown(u"guest-groups-list"_s));
  EXPECT_EQ(script_->reads, reads) << "switching tabs keeps the loaded list";
}

TEST_F(ShowcaseScreenTest, TheNearMeRowFollowsTheQueryAndAsksForThePosition) {
  start();
  auto* row = place(new GuestGroupsNearbyFilter(*container_, u"grace"_s));
  const auto spinnerShown = [&] { return shown(u"guest-groups-filter-nearby-spinner"_s); };
  EXPECT_FALSE(spinnerShown());
  EXPECT_FALSE(row->hint()->isVisible());

  GuestGroupsQueryState resolving = query()->state();
  resolving.resolvingLocation = true;
  query()->setState(resolving);
  settle();
  EXPECT_TRUE(spinnerShown());
  click(u"guest-groups-filter-nearby"_s);
  EXPECT_TRUE(query()->state().resolvingLocation) << "no tap while the position is being found";

  query()->setState(GuestGroupsQueryState{});
  settle();
  click(u"guest-groups-filter-nearby"_s);
  settle();
  EXPECT_EQ(query()->state().locationOutcome, LocationOutcome::unsupported) << "this build has no location";
  EXPECT_FALSE(spinnerShown());
  ASSERT_TRUE(row->hint()->isVisible());
  EXPECT_EQ(row->hint()->text(), u"Couldn't get your location — pick a district or metro instead"_s);

  GuestGroupsQueryState located = query()->state();
  located.latitude = 55.7;
  located.longitude = 37.6;
  query()->setState(located);
  settle();
  click(u"guest-groups-filter-nearby"_s);
  EXPECT_FALSE(query()->state().latitude.has_value()) << "a tap while located clears the position";
}

// ---- the page of one guest group ----

TEST_F(ShowcaseScreenTest, AGivenCardShowsAtOnceWithoutReadingTheList) {
  start();
  auto given = std::make_shared<const api::GroupPublicCard>(card(12, u"Given"_s));
  auto* screen = place(new GuestGroupDetailEntryScreen(*container_, u"grace"_s, 12, given));
  EXPECT_EQ(screen->shown(), GuestGroupDetailEntryScreen::Shown::card);
  EXPECT_TRUE(shown(u"group-public-detail-12"_s));
  EXPECT_EQ(script_->reads, 0);
}

TEST_F(ShowcaseScreenTest, WithoutACardTheEntryFindsTheGroupInTheFreshList) {
  struct Case {
    const char* what;
    qint64 id;
    GuestGroupDetailEntryScreen::Shown shown;
    QString key;
  };
  for (const Case& c :
       {Case{"found", 12, GuestGroupDetailEntryScreen::Shown::card, u"group-public-detail-12"_s},
        Case{"gone", 99, GuestGroupDetailEntryScreen::Shown::notFound, u"guest-group-detail-not-found"_s}}) {
    SCOPED_TRACE(c.what);
    script_ = std::make_shared<GuestListScript>();
    start();
    auto* screen = place(new GuestGroupDetailEntryScreen(*container_, u"grace"_s, c.id, nullptr));
    EXPECT_EQ(screen->shown(), GuestGroupDetailEntryScreen::Shown::loading);
    EXPECT_TRUE(shown(u"guest-group-detail-loading"_s));
    answer({card(3, u"Other"_s), card(12, u"Wanted"_s)});
    EXPECT_EQ(screen->shown(), c.shown);
    EXPECT_TRUE(shown(c.key));
    window_.reset();
  }
}

TEST_F(ShowcaseScreenTest, AFailedListOnTheEntryOffersRetryWhichShowsTheNewResult) {
  start();
  auto* screen = place(new GuestGroupDetailEntryScreen(*container_, u"grace"_s, 12, nullptr));
  fail(GuestGroupsErrorReason::unknown);
  EXPECT_EQ(screen->shown(), GuestGroupDetailEntryScreen::Shown::error);
  auto* text = find<KitLabel>(u"guest-group-detail-error"_s);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), u"Couldn't load groups"_s);
  script_->mode = GuestListScript::Mode::value;
  script_->cards = {card(12, u"Back"_s)};
  click(u"guest-group-detail-retry"_s);
  EXPECT_EQ(script_->reads, 2);
  EXPECT_EQ(screen->shown(), GuestGroupDetailEntryScreen::Shown::card);
}

TEST_F(ShowcaseScreenTest, NotFoundGoesToTheChurchsGroupsAndTheCardsJoinCarriesTheCard) {
  start();
  router_->go(u"/c/grace/groups/99"_s);
  place(new GuestGroupDetailEntryScreen(*container_, u"grace"_s, 99, nullptr));
  answer({});
  click(u"guest-group-detail-back"_s);
  EXPECT_EQ(router_->location(), u"/c/grace/groups"_s);
  EXPECT_EQ(router_->pages().size(), 1) << "the groups replace the stack";

  api::GroupPublicCard withLeader = card(12, u"Led"_s);
  withLeader.leaderFirstNames = {u"Anna"_s};
  place(new GuestGroupDetailEntryScreen(*container_, u"grace"_s, 12,
                                        std::make_shared<const api::GroupPublicCard>(withLeader)));
  click(u"group-contact-leader-button"_s);
  EXPECT_EQ(router_->location(), u"/c/grace/groups/12/join"_s);
  ASSERT_NE(topCard(), nullptr);
  EXPECT_EQ(topCard()->name, u"Led"_s);
}

TEST_F(ShowcaseScreenTest, BackFromAGuestGroupPopsElseGoesToTheChurchsGroups) {
  start();
  auto given = std::make_shared<const api::GroupPublicCard>(card(12, u"Given"_s));
  const auto pressBack = [this](QWidget* screen) {
    auto* bar = screen->findChild<HalvorenAppBar*>();
    ASSERT_NE(bar, nullptr);
    foundation::testing::clickCentre(bar->topBar()->backButton(), u"back"_s);
    settle();
  };
  router_->go(u"/c/grace/groups/12"_s);
  pressBack(place(new GuestGroupDetailEntryScreen(*container_, u"grace"_s, 12, given)));
  EXPECT_EQ(router_->location(), u"/c/grace/groups"_s) << "nothing to pop";

  foundation::spawn(router_->push(u"/c/grace/groups/12"_s), u"[test]"_s);
  settle();
  ASSERT_EQ(router_->pages().size(), 2);
  pressBack(place(new GuestGroupDetailEntryScreen(*container_, u"grace"_s, 12, given)));
  EXPECT_EQ(router_->location(), u"/c/grace/groups"_s);
  EXPECT_EQ(router_->pages().size(), 1) << "popped back to the groups";
}

// ---- the public page and its shared rows ----

struct PageCase {
  const char* what;
  std::optional<QString> description;
  std::optional<QString> address;
  std::optional<double> latitude;
  std::optional<double> longitude;
  QList<QString> firstNames;
  bool contact;
  QStringList shownKeys;
  QStringList hiddenKeys;
};

TEST_F(ShowcaseScreenTest, ThePublicPageShowsARowOnlyForWhatTheCardHas) {
  const PageCase cases[] = {
      {"address without coordinates",
       std::nullopt,
       u"Tverskaya 1"_s,
       std::nullopt,
       std::nullopt,
       {},
       false,
       {u"group-public-address"_s},
       {u"group-build-route-button"_s, u"group-public-description"_s}},
      {"coordinates without address",
       std::nullopt,
       u""_s,
       55.7558,
       37.0,
       {},
       false,
       {u"group-build-route-button"_s},
       {u"group-public-address"_s, u"group-public-info"_s}},
      {"nothing but a guest's contact",
       u"   "_s,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       {},
       true,
       {u"group-contact-leader-button"_s},
       {u"group-public-description"_s, u"group-public-info"_s, u"group-build-route-button"_s,
        u"group-public-leaders"_s}},
      {"first names only",
       u"We read John"_s,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       {u"Anna"_s, u""_s, u"Boris"_s},
       false,
       {u"group-public-description"_s, u"group-public-leaders"_s},
       {u"group-contact-leader-button"_s}},
  };
  start();
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.what);
    api::GroupPublicCard g = card(7, u"Seven"_s);
    g.description = c.description;
    g.address = c.address;
    g.latitude = c.latitude;
    g.longitude = c.longitude;
    g.leaderFirstNames = c.firstNames;
    auto shared = std::make_shared<const api::GroupPublicCard>(g);
    auto* page = place(new GroupPublicDetailScreen(
        *container_, shared, [] {}, c.contact ? std::function<void()>([] {}) : nullptr,
        groupPublicFacts(g, window_.get())));
    for (const QString& key : c.shownKeys) EXPECT_TRUE(shown(key)) << key.toStdString();
    for (const QString& key : c.hiddenKeys) EXPECT_FALSE(shown(key)) << key.toStdString();
    if (!c.firstNames.isEmpty()) {
      auto* leaders = find<GroupFactRow>(u"group-public-leaders"_s);
      ASSERT_NE(leaders, nullptr);
      EXPECT_EQ(leaders->value(), u"\u2068Anna\u2069, \u2068Boris\u2069"_s);
    }
    delete page;
  }
}

TEST_F(ShowcaseScreenTest, ThePublicFactsComeInTheirOrder) {
  start();
  api::GroupPublicCard g = card(7, u"Seven"_s);
  g.distanceKm = 2.345;
  g.leaderFirstNames = {u"Anna"_s};
  g.address = u"Tverskaya 1"_s;
  g.nearestStationName = u"Pushkinskaya"_s;
  g.dayOfWeek = 3;
  g.meetingTime = u"19:00"_s;
  place(new GroupPublicDetailScreen(
      *container_, std::make_shared<const api::GroupPublicCard>(g), [] {}, nullptr,
      groupPublicFacts(g, window_.get())));
  QStringList order;
  QList<QWidget*> rows;
  for (const QString& key : {u"group-public-distance"_s, u"group-public-leaders"_s, u"group-public-address"_s,
                             u"group-public-metro"_s, u"group-public-schedule"_s}) {
    QWidget* row = find(key);
    ASSERT_NE(row, nullptr) << key.toStdString();
    rows.append(row);
  }
  for (int i = 1; i < rows.size(); ++i) {
    EXPECT_LT(rows[i - 1]->mapTo(window_.get(), QPoint()).y(), rows[i]->mapTo(window_.get(), QPoint()).y());
  }
  EXPECT_EQ(find<GroupFactRow>(u"group-public-distance"_s)->value(), u"2.3 km"_s);
  EXPECT_EQ(find<GroupFactRow>(u"group-public-metro"_s)->value(), u"Pushkinskaya"_s);
  EXPECT_EQ(find<GroupFactRow>(u"group-public-schedule"_s)->value(), u"Wed · 19:00"_s);
}

TEST_F(ShowcaseScreenTest, TheAddressRowLinksToTheRouteElseTheSearchElseNothing) {
  struct Case {
    const char* what;
    std::optional<QString> address;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<QString> link;
  };
  const Case cases[] = {
      {"both coordinates", u"Tverskaya 1"_s, 55.7558, 37.0, u"https://yandex.ru/maps/?rtext=~55.7558,37.0"_s},
      {"address only, trimmed", u"  Tverskaya 1 "_s, std::nullopt, std::nullopt,
       u"https://yandex.ru/maps/?text=Tverskaya%201"_s},
      {"one coordinate", u"Arbat"_s, 55.0, std::nullopt, u"https://yandex.ru/maps/?text=Arbat"_s},
      {"spaces and no coordinates", u"   "_s, std::nullopt, std::nullopt, std::nullopt},
      {"nothing", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* row = new GroupAddressRow(*container_, c.address, c.latitude, c.longitude, 3, window_.get());
    row->resize(380, row->heightForWidth(380));
    row->show();
    settle();
    launcher_->opened.clear();
    foundation::testing::clickCentre(row);
    settle();
    if (c.link) {
      ASSERT_TRUE(row->link().has_value());
      EXPECT_EQ(row->link()->toString(QUrl::FullyEncoded), *c.link);
      EXPECT_EQ(launcher_->opened.size(), 1) << "a tap opens the link";
    } else {
      EXPECT_FALSE(row->link().has_value());
      EXPECT_TRUE(launcher_->opened.isEmpty()) << "not tappable";
    }
    delete row;
  }
}

TEST_F(ShowcaseScreenTest, AMapLinkThatCannotOpenSaysSo) {
  start();
  launcher_->result = false;
  auto* row =
      new GroupAddressRow(*container_, u"Tverskaya 1"_s, std::nullopt, std::nullopt, 3, window_.get());
  row->resize(380, row->heightForWidth(380));
  row->show();
  settle();
  foundation::testing::clickCentre(row);
  EXPECT_EQ(shownToast(), u"Couldn't open the map"_s);
}

}  // namespace
}  // namespace halvoren
