// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/search/presentation/app_search_actions.h"
#include "app/core/search/presentation/app_search_field_chrome.h"
#include "app/core/search/presentation/home_search_bar.h"
#include "app/core/search/presentation/search_hit_row.h"
#include "app/core/search/presentation/search_overlay_host.h"
#include "app/core/search/presentation/search_panel_mode.h"
#include "app/core/search/presentation/search_results_panel.h"
#include "app/core/search/presentation/search_scope_bar.h"
#include "app/core/search/presentation/search_section_header.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/core/search/controller/search_controller.h"
#include "app/core/search/presentation/open_search_hit.h"
#include "app/core/search/recent/recent_search_controller.h"
#include "app/core/search/recent/recent_search_store.h"
#include "app/core/search/sources/search_sources_provider.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/testing/toggle_reading_testing.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/testing/run_async.h"

#include <QtGui/QAccessible>
#include <QtGui/QShortcut>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class StaticSource final : public SearchSource {
 public:
  StaticSource(SearchScope scope, QList<SearchHit> hits) : scope_(scope), hits_(std::move(hits)) {}
  SearchScope scope() const override { return scope_; }
  bool isLocal() const override { return true; }
  QCoro::Task<QList<SearchHit>> search(QString, int) override { co_return QList<SearchHit>(hits_); }

 private:
  SearchScope scope_;
  QList<SearchHit> hits_;
};

SearchHit hit(SearchScope scope, const QString& id, std::optional<QString> subtitle = std::nullopt) {
  return SearchHit{scope, id, u"Title "_s + id, std::move(subtitle), std::nullopt, u"/x"_s, {}};
}

TEST(SearchPanelModeTest, ModeFollowsQueryMountAndVisibleRecents) {
  const RecentSearchState none;
  RecentSearchState contactOnly;
  contactOnly.entities.append(
      {SearchScope::contacts, u"c"_s, u"Anna"_s, std::nullopt, std::nullopt, u"/c"_s});
  const QSet<SearchScope> noContacts{SearchScope::everywhere};
  EXPECT_EQ(searchPanelModeFor(u" ab "_s, SearchFieldMount::shell, none, noContacts),
            SearchPanelMode::results);
  EXPECT_EQ(searchPanelModeFor(u"ab"_s, SearchFieldMount::none, none, noContacts), SearchPanelMode::results);
  EXPECT_EQ(searchPanelModeFor(u""_s, SearchFieldMount::host, none, noContacts), SearchPanelMode::hidden);
  EXPECT_EQ(searchPanelModeFor(u""_s, SearchFieldMount::host, contactOnly, noContacts),
            SearchPanelMode::hidden);
  EXPECT_EQ(searchPanelModeFor(u""_s, SearchFieldMount::host, contactOnly, {SearchScope::contacts}),
            SearchPanelMode::recent);
  EXPECT_EQ(searchPanelModeFor(u""_s, SearchFieldMount::none, contactOnly, {SearchScope::contacts}),
            SearchPanelMode::hidden);
}

TEST(SearchScopeOrderTest, PlatesWithHitsComeFirstAndPhoneQueriesPromoteContactsAndPeople) {
  const QSet<SearchScope> available{SearchScope::everywhere, SearchScope::chats, SearchScope::contacts,
                                    SearchScope::people,     SearchScope::songs, SearchScope::channels};
  const QHash<SearchScope, int> counts{
      {SearchScope::songs, 2}, {SearchScope::people, 1}, {SearchScope::everywhere, 3}};
  EXPECT_EQ(orderedSearchScopes(available, counts, SearchQueryShape::text),
            (QList<SearchScope>{SearchScope::everywhere, SearchScope::people, SearchScope::songs,
                                SearchScope::chats, SearchScope::contacts, SearchScope::channels}));
  EXPECT_EQ(orderedSearchScopes(available, {}, SearchQueryShape::phone),
            (QList<SearchScope>{SearchScope::everywhere, SearchScope::contacts, SearchScope::people,
                                SearchScope::chats, SearchScope::songs, SearchScope::channels}));
  const auto sums = searchScopeCounts(
      {{SearchScope::songs, {hit(SearchScope::songs, u"a"_s), hit(SearchScope::songs, u"b"_s)}, false}});
  EXPECT_EQ(sums.value(SearchScope::everywhere), 2);
  EXPECT_EQ(sums.value(SearchScope::chats), 0);
}

class ShortcutTest : public ::testing::Test {
 protected:
  void signIn(AuthState state) { container_.read(authStateControllerProvider.notifier())->setState(state); }
  SearchFieldMount mount() { return container_.read(searchFieldMountControllerProvider); }
  foundation::ProviderContainer container_;
};

TEST_F(ShortcutTest, DoesNothingUnlessSignedInWithAWorkspace) {
  int asked = 0;
  container_.read(shellSearchOpenerProvider.notifier())->set([&] { return ++asked, true; });
  for (const AuthState& state :
       {AuthState::unauthenticated(), AuthState::sessionResolving(), AuthState::authenticatedNoWorkspace()}) {
    signIn(state);
    EXPECT_FALSE(openAppSearch(container_));
  }
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(mount(), SearchFieldMount::none);
}

TEST_F(ShortcutTest, TheHomeShellTakesTheRequestWhenOnTopElseTheOverlayFieldOpens) {
  signIn(AuthState::authenticated(u"7"_s));
  bool shellOnTop = true;
  int opened = 0;
  container_.read(shellSearchOpenerProvider.notifier())->set([&] {
    if (shellOnTop) ++opened;
    return shellOnTop;
  });
  EXPECT_TRUE(openAppSearch(container_));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(mount(), SearchFieldMount::none);

  shellOnTop = false;
  EXPECT_TRUE(openAppSearch(container_));
  EXPECT_EQ(mount(), SearchFieldMount::host);
  EXPECT_TRUE(openAppSearch(container_));
  EXPECT_EQ(mount(), SearchFieldMount::host);
}

TEST_F(ShortcutTest, CtrlKAndMetaKAreApplicationShortcuts) {
  QWidget window;
  installSearchShortcut(container_, &window);
  QList<QKeySequence> keys;
  for (auto* shortcut : window.findChildren<QShortcut*>(u"app-search-shortcut"_s)) {
    EXPECT_EQ(shortcut->context(), Qt::ApplicationShortcut);
    keys.append(shortcut->key());
  }
  EXPECT_TRUE(keys.contains(QKeySequence(Qt::CTRL | Qt::Key_K)));
  EXPECT_TRUE(keys.contains(QKeySequence(Qt::META | Qt::Key_K)));
}

// Hits of one chat differ only by the text that matched: a reader hears each hit's section, title and that
// text, on one line, the title set apart as the run the row paints. A subtitle its source composed is heard
// as it is; any other is what someone else wrote, set apart as well.
TEST(SearchHitRowTest, AHitIsReadWithItsSectionTitleAndMatchingText) {
  setApplicationTheme(HalvorenTheme::light());
  const struct {
    SearchHit hit;
    QString heard;
  } cases[] = {
      {{SearchScope::messages,
        u"m1"_s,
        u"Worship team"_s,
        u"Rehearsal moved to Friday"_s,
        {},
        u"/x"_s,
        {},
        true},
       u"Messages, \u2068Worship team\u2069, Rehearsal moved to Friday"_s},
      {{SearchScope::messages, u"m2"_s, u"Worship team"_s, u"Bring the\nsong list"_s, {}, u"/x"_s, {}, true},
       u"Messages, \u2068Worship team\u2069, Bring the song list"_s},
      {{SearchScope::chats, u"c1"_s, u"Youth"_s, u"\u2068Eve\u2069 joined"_s, {}, u"/x"_s, {}, true},
       u"Chats, \u2068Youth\u2069, \u2068Eve\u2069 joined"_s},
      {{SearchScope::contacts, u"k1"_s, u"Anna"_s, u" @mallory\u202Egpj.exe "_s, {}, u"/x"_s, {}},
       u"Contacts, \u2068Anna\u2069, \u2068@mallory_gpj.exe\u2069"_s},
      {{SearchScope::songs, u"s2"_s, u"Amazing Grace"_s, u"J. Newton\u2028Admin"_s, {}, u"/x"_s, {}},
       u"Songs, \u2068Amazing Grace\u2069, \u2068J. Newton Admin\u2069"_s},
      {{SearchScope::songs, u"s1"_s, u"Amazing Grace"_s, u"   "_s, {}, u"/x"_s, {}},
       u"Songs, \u2068Amazing Grace\u2069"_s},
      {{SearchScope::tasks, u"t1"_s, u"Budget"_s, std::nullopt, {}, u"/x"_s, {}},
       u"Tasks, \u2068Budget\u2069"_s},
  };
  for (const auto& c : cases) {
    SearchHitRow row(c.hit, {});
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&row);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::Button) << c.hit.id.toStdString();
    EXPECT_EQ(read->text(QAccessible::Name), c.heard) << c.hit.id.toStdString();
  }
  clearApplicationTheme();
}

class SearchOverlayTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    loadAppFonts();
    setApplicationTheme(HalvorenTheme::light());
    db_ = openDatabase();
    auto kv = std::make_shared<KvDao>(db_, clock_);
    SearchSourceList sources{
        std::make_shared<StaticSource>(SearchScope::songs,
                                       QList<SearchHit>{hit(SearchScope::songs, u"s1"_s, u"   "_s)}),
        std::make_shared<StaticSource>(SearchScope::chats,
                                       QList<SearchHit>{hit(SearchScope::chats, u"c1"_s, u"last message"_s),
                                                        hit(SearchScope::chats, u"c2"_s)})};
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(clock_),
        recentSearchStoreProvider.overrideWithValue(std::make_shared<RecentSearchStore>(kv)),
        searchScopeAvailabilityProvider.overrideWithValue(
            QSet<SearchScope>{SearchScope::everywhere, SearchScope::chats, SearchScope::songs}),
        searchSourcesProvider.overrideWithValue(sources),
        appRouteTableProvider.overrideWithValue(routes()),
        searchSongResolverProvider.overrideWithValue([this](QString slug) -> QCoro::Task<std::any> {
          resolvedSlugs_.append(slug);
          if (songFetchFails_) throw std::runtime_error("offline");
          co_return std::any(u"full song"_s);
        }),
    });
    root_ = std::make_unique<QWidget>();
    root_->resize(800, 600);
    layer_ = createSearchOverlayLayer(*container_, root_.get());
    root_->show();
  }
  void TearDown() override {
    root_.reset();
    container_.reset();
    clock_->flushMicrotasks();
    closeDatabase(db_);
  }
  void settle() {
    foundation::testing::settleUi();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static AppRouteTable routes() {
    auto table = std::make_shared<std::vector<foundation::Route>>();
    for (const auto& p : {u"/splash"_s, u"/home"_s, u"/x"_s}) {
      table->push_back(
          foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
    }
    return table;
  }
  SearchOverlayHost* host() const { return static_cast<SearchOverlayHost*>(layer_); }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<AppDatabase> db_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> root_;
  QWidget* layer_ = nullptr;
  QStringList resolvedSlugs_;
  bool songFetchFails_ = false;
};

TEST_F(SearchOverlayTest, TheHostFieldSearchesGroupsResultsAndClosesOnEscape) {
  EXPECT_FALSE(layer_->isVisible());
  container_->read(searchFieldMountControllerProvider.notifier())->claim(SearchFieldMount::host);
  EXPECT_EQ(host()->field(), nullptr) << "entries change one turn after the state";
  settle();
  ASSERT_NE(host()->field(), nullptr);
  EXPECT_EQ(host()->panel(), nullptr) << "nothing recent: only the field shows";
  EXPECT_EQ(host()->field()->geometry().bottom(), root_->height() - 1);

  host()->field()->text().setText(u"ti"_s);
  settle();
  EXPECT_EQ(container_->read(appSearchControllerProvider).query, u"ti"_s);
  ASSERT_NE(host()->panel(), nullptr);
  QStringList headers;
  for (auto* h : host()->panel()->findChildren<SearchSectionHeader*>()) headers.append(h->text());
  EXPECT_EQ(headers, (QStringList{u"Chats"_s, u"Songs"_s}));
  auto* song = host()->panel()->findChild<SearchHitRow*>(u"search-hit-songs-s1"_s);
  ASSERT_NE(song, nullptr);
  EXPECT_FALSE(song->showsAvatar());
  EXPECT_EQ(song->shownSubtitle(), std::nullopt);
  EXPECT_LE(host()->panel()->geometry().bottom(), host()->field()->geometry().top());
  root_->grab().save(u"search_overlay_results.png"_s);  // for a look by eye; not compared

  container_->read(appSearchControllerProvider.notifier())->setScope(SearchScope::songs);
  settle();
  EXPECT_TRUE(host()->panel()->findChildren<SearchSectionHeader*>().isEmpty()) << "one scope: no headers";
  auto* plate = host()->field()->findChild<QWidget*>(u"search-scope-songs"_s);
  ASSERT_NE(plate, nullptr);
  // A reader hears every plate as a choice of the bar, and the songs one as the chosen one.
  const QStringList plates = testing::toggleReadings(host()->field());
  QStringList chosen;
  for (const QString& line : plates)
    if (line.endsWith(u", on)"_s)) chosen.append(line);
  EXPECT_GE(plates.size(), 2) << plates.join(u" | "_s).toStdString();
  ASSERT_EQ(chosen.size(), 1) << plates.join(u" | "_s).toStdString();
  EXPECT_TRUE(chosen[0].startsWith(u"Songs"_s) && chosen[0].endsWith(u"(radio button, on)"_s))
      << chosen[0].toStdString();

  container_->read(appSearchControllerProvider.notifier())->setQuery(u"recent one"_s);
  settle();
  EXPECT_EQ(host()->field()->text().text(), u"recent one"_s) << "a query set elsewhere shows in the field";

  QTest::keyClick(host()->field(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(container_->read(searchFieldMountControllerProvider), SearchFieldMount::none);
  EXPECT_EQ(container_->read(appSearchControllerProvider).query, QString());
  EXPECT_EQ(host()->field(), nullptr);
}

// From the keyboard alone: Down leaves the field for the first hit, Down and Up move through the hits, Up from
// the first gives the field back, Enter opens the hit in focus, and Escape on a hit closes the search.
TEST_F(SearchOverlayTest, TheKeyboardMovesFromTheFieldThroughTheHitsAndEscapeCloses) {
  container_->read(searchFieldMountControllerProvider.notifier())->claim(SearchFieldMount::host);
  settle();
  root_->activateWindow();
  host()->field()->text().setText(u"ti"_s);
  settle();
  ASSERT_NE(host()->panel(), nullptr);
  QWidget* editor = host()->field()->bar()->input()->editor();
  editor->setFocus();
  const QList<QWidget*> rows = host()->panel()->keyRows();
  ASSERT_EQ(rows.size(), 3);
  ASSERT_EQ(QApplication::focusWidget(), editor);
  QTest::keyClick(editor, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), rows[0])
      << QApplication::focusWidget()->metaObject()->className() << " "
      << QApplication::focusWidget()->objectName().toStdString();
  QTest::keyClick(rows[0], Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), rows[1]);
  QTest::keyClick(rows[1], Qt::Key_Down);
  QTest::keyClick(rows[2], Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), rows[2]) << "the last hit keeps the focus";
  QTest::keyClick(rows[2], Qt::Key_Up);
  QTest::keyClick(rows[1], Qt::Key_Up);
  QTest::keyClick(rows[0], Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), editor) << "Up from the first hit goes back to the field";

  QTest::keyClick(editor, Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(container_->read(searchFieldMountControllerProvider), SearchFieldMount::none);
  EXPECT_EQ(container_->read(appSearchControllerProvider).query, QString());
  EXPECT_EQ(host()->field(), nullptr);
}

TEST_F(SearchOverlayTest, EnterOnAHitInFocusOpensIt) {
  container_->read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"7"_s));
  settle();
  container_->read(searchFieldMountControllerProvider.notifier())->claim(SearchFieldMount::host);
  settle();
  root_->activateWindow();
  host()->field()->text().setText(u"title"_s);
  settle();
  QWidget* editor = host()->field()->bar()->input()->editor();
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_Down);
  auto* song = host()->panel()->findChild<SearchHitRow*>(u"search-hit-songs-s1"_s);
  ASSERT_NE(song, nullptr);
  while (QApplication::focusWidget() != song &&
         QApplication::focusWidget() != host()->panel()->keyRows().last())
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  ASSERT_EQ(QApplication::focusWidget(), song);
  QTest::keyClick(song, Qt::Key_Return);
  settle();
  EXPECT_EQ(resolvedSlugs_, QStringList{u"s1"_s}) << "Enter opened the song";
}

TEST_F(SearchOverlayTest, OpeningAHitRemembersItClosesTheSearchAndPushesItsRoute) {
  container_->read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"7"_s));
  const auto router = container_->read(appRouterProvider);
  settle();
  container_->read(searchFieldMountControllerProvider.notifier())->claim(SearchFieldMount::host);
  settle();
  host()->field()->text().setText(u"title"_s);
  settle();

  songFetchFails_ = true;
  auto* song = host()->panel()->findChild<SearchHitRow*>(u"search-hit-songs-s1"_s);
  ASSERT_NE(song, nullptr);
  song->tap();
  settle();
  EXPECT_EQ(resolvedSlugs_, QStringList{u"s1"_s});
  EXPECT_EQ(container_->read(searchFieldMountControllerProvider), SearchFieldMount::host)
      << "the search stays open";
  EXPECT_EQ(container_->read(appSearchControllerProvider).query, u"title"_s);
  EXPECT_TRUE(container_->read(recentSearchControllerProvider).entities.isEmpty());

  auto* chat = host()->panel()->findChild<SearchHitRow*>(u"search-hit-chats-c1"_s);
  ASSERT_NE(chat, nullptr);
  chat->tap();
  settle();
  EXPECT_EQ(container_->read(searchFieldMountControllerProvider), SearchFieldMount::none);
  EXPECT_EQ(container_->read(appSearchControllerProvider).query, QString());
  ASSERT_EQ(container_->read(recentSearchControllerProvider).entities.size(), 1);
  EXPECT_EQ(container_->read(recentSearchControllerProvider).entities[0].id, u"c1"_s);
  EXPECT_EQ(router->location(), u"/x"_s);
  EXPECT_EQ(host()->field(), nullptr);
  EXPECT_EQ(host()->panel(), nullptr);
}

// The field's clear button is read by what it does, not as a nameless button.
TEST_F(SearchOverlayTest, TheClearButtonIsNamed) {
  container_->read(searchFieldMountControllerProvider.notifier())->claim(SearchFieldMount::host);
  settle();
  ASSERT_NE(host()->field(), nullptr);
  host()->field()->text().setText(u"ti"_s);
  settle();
  auto* clear = host()->field()->findChild<QWidget*>(u"home-search-clear"_s);
  ASSERT_NE(clear, nullptr);
  ASSERT_TRUE(clear->isVisible());
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(clear);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->text(QAccessible::Name), u"Clear search"_s);
}

}  // namespace
}  // namespace halvoren
