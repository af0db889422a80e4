// ctest-label: realtime (a set's screen reads its cache on the local database's own thread)
// The songs tab: the list alone on a narrow window and beside the detail on a wide one; "Select a song" until a
// row is picked, a fresh song page per song, the list folding away only while a song is open, clearing
// unfolding it, back clearing the selection while the tab is shown, and the selection kept across widths.
#include "app/features/songs/presentation/module/songs_master_detail_pane.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/pane_chevron_button.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/songs/data/song_catalog_provider.h"
#include "app/features/songs/data/song_prefs_store.h"
#include "app/features/songs/presentation/detail/song_detail_screen.h"
#include "app/features/songs/presentation/list/songs_catalog_rows.h"
#include "app/features/songs/presentation/list/songs_list_screen.h"
#include "app/features/songs/presentation/set_screen/song_set_screen.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/reactive/stream.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

Song song(qint64 id, const char* slug, const char* title) {
  Song s;
  s.id = id;
  s.slug = QString::fromLatin1(slug);
  s.title = QString::fromLatin1(title);
  s.key = u"G"_s;
  s.body = u"{key: G}\n[G]Line one\n[C]Line two"_s;
  return s;
}

class SongsPaneTest : public testing::ScreenFixture {
 protected:
  SongsMasterDetailPane* open(QSize size, HomePaneInputs inputs = {.active = true},
                              std::vector<foundation::Override> o = {}) {
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"12"_s)));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(routerOverride({"/home", "/songs", "/songs/detail"}));
    // A set's screen reads its cache.
    if (!db_) db_ = dbBase_.open();
    o.push_back(appDatabaseProvider.overrideWithValue(db_));
    start(std::move(o), size);
    auto* pane = new SongsMasterDetailPane(*container_);
    pane->setOnCollapsedChanged([this](bool collapsed) { reported_.append(collapsed); });
    pane->applyInputs(inputs);
    place(pane);
    return pane;
  }
  static int shownChevrons(SongsMasterDetailPane* pane) {
    int n = 0;
    for (auto* chevron : pane->panes()->findChildren<PaneChevronButton*>()) n += chevron->isVisible() ? 1 : 0;
    return n;
  }
  void TearDown() override {
    stop();
    if (db_) testing::settleDatabase(*db_);
  }
  struct Db : testing::DbTestBase {
    void TestBody() override {}
    std::shared_ptr<AppDatabase> open() { return openDatabase(); }
  } dbBase_;
  std::shared_ptr<AppDatabase> db_;
  QList<bool> reported_;
};

TEST_F(SongsPaneTest, ANarrowWindowShowsTheListAloneAndAWideOneTheDetailBesideIt) {
  struct Case {
    QSize size;
    bool panes;
  };
  for (const Case& c : {Case{{1000, 800}, true}, Case{{700, 800}, false}}) {
    SCOPED_TRACE(c.size.width());
    SongsMasterDetailPane* pane = open(c.size);
    EXPECT_EQ(pane->showsPanes(), c.panes);
    EXPECT_EQ(shown(u"songs-pane-empty"_s), c.panes);
    if (!c.panes) {
      EXPECT_LE(pane->narrowList()->width(), SongsMasterDetailPane::kListMaxWidth);
    }
  }
}

TEST_F(SongsPaneTest, APickShowsAFreshSongPageAndClearingReturnsToThePlaceholder) {
  SongsMasterDetailPane* pane = open({1000, 800});
  ASSERT_TRUE(shown(u"songs-pane-empty"_s));
  EXPECT_EQ(shownChevrons(pane), 0) << "nothing selected: the list cannot fold away";

  pane->select(song(1, "amazing-grace", "Amazing Grace"));
  settle();
  EXPECT_TRUE(shown(u"song-detail-1"_s));
  EXPECT_EQ(pane->master()->rows()->selectedSongKey(), u"amazing-grace"_s);
  EXPECT_FALSE(shown(u"songs-pane-empty"_s));
  EXPECT_EQ(topLocation(), u"/home"_s) << "the song opens in the pane, not over the window";
  auto* first = find<SongDetailScreen>(u"song-detail"_s);
  ASSERT_TRUE(first);
  first->setSemitones(3);

  // The same song again keeps its page; another builds a new one with a fresh offset.
  pane->select(song(1, "amazing-grace", "Amazing Grace"));
  settle();
  EXPECT_EQ(find<SongDetailScreen>(u"song-detail"_s), first);
  // A summary of the server's catalogue carries no id: its row is found by its slug.
  pane->select(song(0, "holy", "Holy, Holy, Holy"));
  settle();
  EXPECT_TRUE(shown(u"song-detail-0"_s));
  EXPECT_EQ(pane->master()->rows()->selectedSongKey(), u"holy"_s);
  EXPECT_FALSE(shown(u"song-detail-1"_s));
  auto* second = find<SongDetailScreen>(u"song-detail"_s);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->song().title, u"Holy, Holy, Holy"_s);
  EXPECT_EQ(second->semitones(), 0);

  // Folding the list with the divider's chevron, then closing the song from its own back button, unfolds it.
  ASSERT_EQ(shownChevrons(pane), 1);
  for (auto* chevron : pane->panes()->findChildren<PaneChevronButton*>()) {
    if (chevron->isVisible()) foundation::testing::clickCentre(chevron, u"chevron"_s);
  }
  settle();
  EXPECT_TRUE(pane->collapsed());
  click(u"top-bar-back"_s);
  EXPECT_FALSE(pane->selected().has_value());
  EXPECT_FALSE(pane->collapsed());
  EXPECT_EQ(reported_, (QList<bool>{true, false}));
  EXPECT_TRUE(shown(u"songs-pane-empty"_s));
  EXPECT_EQ(topLocation(), u"/home"_s);
}

// A song picked while the keyboard stays in the list is said by its title, the first one too (the pane's
// host kept one name for every song and the placeholder, so no song was news); the same song again is not.
TEST_F(SongsPaneTest, ASongOpenedBesideTheListIsSaidByItsTitle) {
  SongsMasterDetailPane* pane = open({1000, 800});
  QApplication::setActiveWindow(window_.get());
  pane->master()->setFocus();
  const struct {
    Song song;
    QStringList said;
  } picks[] = {
      {song(1, "amazing-grace", "Amazing Grace"), {u"Amazing Grace"_s}},
      {song(1, "amazing-grace", "Amazing Grace"), {}},
      {song(2, "holy", "Holy, Holy, Holy"), {u"Holy, Holy, Holy"_s}},
  };
  for (const auto& pick : picks) {
    SCOPED_TRACE(pick.song.title.toStdString());
    testing::AccessibleEventRecorder heard;
    pane->select(pick.song);
    settle();
    EXPECT_EQ(heard.names(QAccessible::Alert), pick.said);
  }
}

TEST_F(SongsPaneTest, ASetPickedAfterASongReplacesItsPageAndClearingReturnsToThePlaceholder) {
  SongsMasterDetailPane* pane = open({1000, 800});
  pane->select(song(1, "amazing-grace", "Amazing Grace"));
  settle();
  ASSERT_TRUE(shown(u"song-detail-1"_s));
  SongSet easter;
  easter.id = 12;
  easter.title = u"Easter"_s;
  pane->selectSet(easter);
  settle();
  EXPECT_TRUE(shown(u"song-set-12"_s));
  EXPECT_FALSE(shown(u"song-detail-1"_s));
  EXPECT_FALSE(pane->selected().has_value()) << "at most one of the two is selected";
  ASSERT_TRUE(find<SongSetScreen>(u"song-set-screen"_s));
  EXPECT_EQ(find<SongSetScreen>(u"song-set-screen"_s)->headerTitle(), u"Easter"_s);
  EXPECT_EQ(shownChevrons(pane), 0) << "only a song's page folds the list away";
  EXPECT_EQ(topLocation(), u"/home"_s);

  pane->clear();
  settle();
  EXPECT_FALSE(pane->selectedSet().has_value());
  EXPECT_TRUE(shown(u"songs-pane-empty"_s));
}

TEST_F(SongsPaneTest, BackClearsTheSelectionOnlyWhileTheTabIsShown) {
  SongsMasterDetailPane* pane = open({1000, 800});
  pane->select(song(1, "amazing-grace", "Amazing Grace"));
  settle();
  auto* back = pane->findChild<PaneBackHandler*>();
  ASSERT_TRUE(back);

  pane->applyInputs({.active = false});
  EXPECT_FALSE(back->handleBackRequest()) << "another tab on show: back works as usual";
  EXPECT_TRUE(pane->selected().has_value());

  pane->applyInputs({.active = true});
  foundation::spawn(pane->paneController()->push(new QWidget), u"[test]"_s);
  settle();
  EXPECT_TRUE(back->handleBackRequest());
  settle();
  EXPECT_EQ(pane->paneController()->depth(), 0) << "a page pushed in the pane goes first";
  EXPECT_TRUE(pane->selected().has_value());
  EXPECT_TRUE(back->handleBackRequest());
  settle();
  EXPECT_FALSE(pane->selected().has_value());
  EXPECT_FALSE(back->handleBackRequest()) << "nothing selected: the shell's turn";
}

// The open song crosses the two-pane width with the window: on its own page when narrow, beside the list again
// when wide.
TEST_F(SongsPaneTest, TheSelectionOutlivesANarrowWindow) {
  SongsMasterDetailPane* pane = open({1000, 800});
  pane->select(song(1, "amazing-grace", "Amazing Grace"));
  settle();
  window_->resize(700, 800);
  pane->resize(700, 800);
  settle();
  EXPECT_FALSE(pane->showsPanes());
  EXPECT_FALSE(pane->selected().has_value()) << "the song left the hidden detail";
  EXPECT_EQ(topLocation(), u"/songs/detail"_s) << "the song is on its own page";
  const auto* pushed = router_->pages().last().state.extraAs<std::shared_ptr<const Song>>();
  ASSERT_TRUE(pushed && *pushed);
  EXPECT_EQ((*pushed)->slug, std::optional<QString>(u"amazing-grace"_s));
  window_->resize(1000, 800);
  pane->resize(1000, 800);
  settle();
  EXPECT_EQ(topLocation(), u"/home"_s) << "the page came back into the pane";
  EXPECT_TRUE(pane->showsPanes());
  ASSERT_TRUE(pane->selected().has_value());
  EXPECT_EQ(pane->selected()->id, 1);
  EXPECT_TRUE(shown(u"song-detail-1"_s));
}

// A sync that rewrites the downloaded copy of the open song shows its new title and sheet on the open page
// itself, at the key the reader moved it to.
TEST_F(SongsPaneTest, ANewerDownloadedCopyShowsInPlaceAtTheKeyTheSongWasMovedTo) {
  auto offline = std::make_shared<foundation::StreamController<QList<Song>>>();
  std::vector<foundation::Override> o;
  o.push_back(offlineSongsProvider.overrideWith([offline](foundation::Ref&) { return offline->stream(); }));
  SongsMasterDetailPane* pane = open(QSize(1280, 800), {.active = true}, std::move(o));
  const Song grace = song(1, "amazing-grace", "Amazing Grace");
  offline->add({grace});
  settle();
  pane->select(grace);
  settle();
  auto* page = find<SongDetailScreen>(u"song-detail"_s);
  ASSERT_TRUE(page);
  page->setSemitones(2);

  Song renamed = grace;
  renamed.title = u"Amazing Grace (my chains are gone)"_s;
  renamed.body = u"{key: G}\n[G]Line one\n[D]Line two"_s;
  offline->add({renamed});
  settle();
  EXPECT_EQ(find<SongDetailScreen>(u"song-detail"_s), page) << "shown in place";
  EXPECT_EQ(page->song().title, renamed.title);
  EXPECT_EQ(page->song().body, renamed.body);
  EXPECT_EQ(page->semitones(), 2) << "the key it was moved to stays";
  ASSERT_TRUE(pane->selected().has_value());
  EXPECT_EQ(pane->selected()->title, renamed.title) << "a narrower window's page opens the newer copy";
}

TEST_F(SongsPaneTest, ThePaneIsKeyedByTheSectionItStartsWith) {
  struct Case {
    SongsSectionTab tab;
    const char* key;
  };
  for (const Case& c : {Case{SongsSectionTab::catalog, "songs-pane-catalog"},
                        Case{SongsSectionTab::sets, "songs-pane-sets"}}) {
    SongsMasterDetailPane* pane = open({1000, 800}, {.active = true, .songsTab = c.tab});
    EXPECT_EQ(pane->objectName(), QString::fromLatin1(c.key));
    EXPECT_EQ(pane->initialTab(), c.tab);
    EXPECT_EQ(pane->master()->tab(), c.tab);
  }
}

}  // namespace
}  // namespace halvoren
