// The set viewer: the pager's dots and count, the swipe hint, the pages of a set (songs that open, breaks and
// unknown entries), titles, the set's key with the note on the original, and moving between pages (the
// pager's 260 ms slide on the fake clock); the cached set comes from a stream the test feeds, the songs from
// a scripted server.
#include "app/features/songs/presentation/viewer/song_set_page_slide.h"
#include "app/features/songs/presentation/viewer/song_set_pager.h"
#include "app/features/songs/presentation/viewer/song_set_viewer_page.h"
#include "app/features/songs/presentation/viewer/song_set_viewer_rules.h"
#include "app/features/songs/presentation/viewer/song_set_viewer_screen.h"

#include "app/features/songs/presentation/set_sheets/song_set_break_sheet.h"

#include "app/features/songs/application/audio/song_audio_controller.h"
#include "app/features/songs/application/sets/song_sets_providers.h"
#include "app/features/songs/data/songs_online_repository.h"
#include "app/features/songs/presentation/sheet_view/song_sheet_body.h"

#include "app/core/api/api_providers.h"
#include "app/core/audio/audio_providers.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/core/utils/easing.h"

#include "foundation/async/spawn.h"
#include "foundation/ports/fake_audio_player.h"
#include "foundation/reactive/stream.h"
#include "foundation/testing/painted_texts.h"
#include "halvoren_api/api/songs_api.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

TEST(SongSetPagerTest, DotsFitTheWidthAndTheCountTakesOver) {
  const struct {
    double width;
    int dots;
  } fits[] = {{360, 25}, {104, 0}, {103, 0},
              {114, 1},  {113, 0}, {std::numeric_limits<double>::infinity(), 0}};
  for (const auto& c : fits) EXPECT_EQ(SongSetPager::dotsThatFit(c.width), c.dots) << c.width;
}

class SongSetPagerWidgetTest : public testing::ScreenFixture {};

TEST_F(SongSetPagerWidgetTest, TwentyFivePagesShowDotsTwentySixTheCount) {
  start({}, QSize(420, 200), QLocale(QLocale::English));
  auto* pager = place(new SongSetPager);
  pager->setGeometry(0, 0, 360, 44);
  int taps = 0;
  pager->setPages(0, 25, {}, [&taps] { ++taps; });
  settle();
  EXPECT_TRUE(pager->showsDots());
  EXPECT_TRUE(find(u"song-set-dot-0-on"_s));
  EXPECT_TRUE(find(u"song-set-dot-24-off"_s));
  EXPECT_FALSE(shown(u"song-set-pager-count"_s));
  pager->setPages(0, 26, {}, [&taps] { ++taps; });
  settle();
  EXPECT_FALSE(pager->showsDots());
  EXPECT_EQ(find<KitLabel>(u"song-set-pager-count"_s)->text(), u"1 / 26"_s);
  EXPECT_FALSE(find(u"song-set-dot-0-on"_s));

  EXPECT_FALSE(find(u"song-set-pager-prev"_s)->isEnabled()) << "the first page's previous arrow is inert";
  click(u"song-set-pager-next"_s);
  EXPECT_EQ(taps, 1);
  pager->setGeometry(0, 0, 104, 44);
  pager->setPages(0, 1, {}, {});
  settle();
  EXPECT_FALSE(pager->showsDots()) << "104 pt or less shows the count even for one page";
  EXPECT_EQ(find(u"song-set-pager-prev"_s)->accessibleName(), u"Previous song"_s);
}

SongSetItem songItem(qint64 id, const char* slug, const char* title,
                     std::optional<QString> arrangementKey = std::nullopt,
                     std::optional<QString> songKey = std::nullopt) {
  return SongSetItem{.id = id,
                     .position = static_cast<int>(id),
                     .title = std::nullopt,
                     .songSlug = QString::fromLatin1(slug),
                     .songTitle = QString::fromLatin1(title),
                     .arrangementKey = arrangementKey,
                     .songKey = songKey};
}

SongSetItem breakItem(qint64 id, std::optional<QString> caption) {
  return SongSetItem{.id = id, .position = static_cast<int>(id), .type = u"BREAK"_s, .title = caption};
}

Json viewerSong(const char* slug, const char* title, const char* body) {
  return {{"slug", slug},
          {"title", title},
          {"language", "en"},
          {"themes", Json::array()},
          {"origin", "CATALOG"},
          {"status", "ACTIVE"},
          {"isFavorite", false},
          {"publicVisible", true},
          {"arrangements", Json::array({{{"id", 1},
                                         {"songSlug", slug},
                                         {"scope", "CATALOG"},
                                         {"body", body},
                                         {"isCanonical", true},
                                         {"isWorkspaceDefault", true},
                                         {"updatedAt", "2026-01-01T10:00:00Z"}}})},
          {"updatedAt", "2026-01-01T10:00:00Z"}};
}

class SongSetViewerTest : public testing::ScreenFixture {
 protected:
  void open(int startIndex, QList<SongSetItem> items, const QLocale& locale = QLocale(QLocale::English),
            const QString& setTitle = u"Easter"_s) {
    // The viewer reads the song of the page it shows, so a test reads one or both.
    serve(u"GET /api/v1/songs/grace"_s,
          ok(viewerSong("grace", "Amazing Grace", "{key: C}\n[C]Amazing [G]grace")));
    serve(u"GET /api/v1/songs/holy"_s, ok(viewerSong("holy", "Holy, Holy, Holy", "{key: D}\n[D]Holy")));
    auto feed = details;
    std::vector<foundation::Override> o = {
        routerOverride({"/home", "/song-sets/detail", "/song-sets/play"}),
        apiClientProvider.overrideWithValue(server_.client()),
        songSetDetailProvider.overrideWith(
            [feed](foundation::Ref&, const qint64&) { return feed->stream(); }),
        songSetBodyLoaderProvider.overrideWith([this](foundation::Ref&) {
          return SongSetBodyLoader([this](SongSetItem item) { return fetchSong(std::move(item)); });
        })};
    start(std::move(o), QSize(420, 800), locale);
    screen = place(new SongSetViewerScreen(*container_, 5, startIndex, SongSet{.id = 5, .title = setTitle}));
    details->add(SongSetDetail{.set = SongSet{.id = 5, .title = setTitle}, .items = std::move(items)});
    settle();
  }
  QString title() { return screen->title(); }
  // The server's song, as the resolver would fetch it (no downloaded copy here).
  QCoro::Task<Song> fetchSong(SongSetItem item) {
    auto online = std::make_shared<SongsOnlineRepository>(std::make_shared<api::SongsApi>(server_.client()));
    co_return co_await online->fetchSong(item.songSlug.value_or(QString()));
  }

  std::shared_ptr<foundation::StreamController<std::optional<SongSetDetail>>> details =
      std::make_shared<foundation::StreamController<std::optional<SongSetDetail>>>();
  SongSetViewerScreen* screen = nullptr;
};

TEST_F(SongSetViewerTest, PagesKeepOpenableSongsBreaksAndUnknownEntriesInOrder) {
  SongSetItem gone = songItem(3, "gone", "Gone");
  gone.available = false;
  SongSetItem unknown{.id = 4, .position = 4, .type = u"VIDEO"_s};
  open(0, {songItem(1, "grace", "Amazing Grace"), breakItem(2, std::nullopt), gone, unknown,
           songItem(5, "holy", "Holy, Holy, Holy")});
  ASSERT_EQ(screen->pages().size(), 4);
  EXPECT_EQ(screen->pages().at(1).id, 2);
  EXPECT_EQ(screen->pages().at(2).id, 4) << "an unknown entry keeps its place";
  EXPECT_EQ(title(), u"Amazing Grace"_s);
  EXPECT_EQ(screen->subtitle(), u"\u2068Easter\u2069 · 1 / 4"_s);
  EXPECT_TRUE(shown(u"song-set-viewer-settings"_s));
  screen->goTo(1);
  settle();
  EXPECT_EQ(title(), u"Break"_s);
  EXPECT_FALSE(shown(u"song-set-viewer-settings"_s)) << "settings only for a song";
  // A break's page is the set's own break page: its label and the line that the set goes on.
  auto* breakPage = qobject_cast<SongSetBreakPage*>(find(u"song-set-break-page-2"_s));
  ASSERT_TRUE(breakPage && breakPage->isVisible());
  EXPECT_EQ(breakPage->label(), u"Break"_s);
  EXPECT_EQ(breakPage->note(), u"Keep swiping — the set continues"_s);
  screen->goTo(2);
  settle();
  EXPECT_EQ(title(), u"Entry unavailable"_s);
  auto* unknownPage = qobject_cast<SongSetBreakPage*>(find(u"song-set-break-page-4"_s));
  ASSERT_TRUE(unknownPage && unknownPage->isVisible());
  EXPECT_NE(unknownPage->note(), breakPage->note()) << "an unknown entry asks for an update instead";
}

// A reader hears the viewer by the song in front, and while it still waits for its set (the spinner, no
// title in its bar) as the set.
TEST_F(SongSetViewerTest, TheViewerIsReadByTheSongInFrontAndAsTheSetWhileItWaits) {
  std::vector<foundation::Override> o = {
      routerOverride({"/home", "/song-sets/detail", "/song-sets/play"}),
      apiClientProvider.overrideWithValue(server_.client()),
      songSetDetailProvider.overrideWith(
          [feed = details](foundation::Ref&, const qint64&) { return feed->stream(); })};
  start(std::move(o), QSize(420, 800), QLocale(QLocale::English));
  auto* waiting = place(new SongSetViewerScreen(*container_, 5, 0, std::nullopt));
  settle();
  EXPECT_EQ(waiting->title(), QString());
  EXPECT_EQ(QAccessible::queryAccessibleInterface(waiting)->text(QAccessible::Name), u"Set"_s);
  delete waiting;
  open(0, {songItem(1, "grace", "Amazing Grace")});
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(screen);
  EXPECT_EQ(read->role(), QAccessible::Pane);
  EXPECT_EQ(read->text(QAccessible::Name), u"Amazing Grace"_s);
}

TEST_F(SongSetViewerTest, AStartBeyondTheEndShowsTheLastPageAndTheHintGoesAfterTheFirstMove) {
  open(9, {songItem(1, "grace", "Amazing Grace"), breakItem(2, u"Offering"_s)});
  EXPECT_EQ(screen->currentIndex(), 1);
  EXPECT_EQ(title(), u"Offering"_s);
  EXPECT_EQ(screen->subtitle(), u"\u2068Easter\u2069 · 2 / 2"_s);
  EXPECT_TRUE(screen->swipeHint()->isVisible());
  EXPECT_EQ(screen->swipeHint()->text(), u"Drag sideways or press an arrow key — the next song of the set"_s);
  click(u"song-set-pager-prev"_s);
  EXPECT_EQ(screen->currentIndex(), 0);
  EXPECT_FALSE(screen->swipeHint()->isVisible());
  EXPECT_TRUE(container_->read(songSetViewerHintProvider)) << "kept while the application runs";
  EXPECT_FALSE(find(u"song-set-pager-prev"_s)->isEnabled());
  QTest::keyClick(screen, Qt::Key_Right);
  settle();
  EXPECT_EQ(screen->currentIndex(), 1);
}

TEST_F(SongSetViewerTest, ThePagersArrowsSlideThePagesOver260ms) {
  using namespace std::chrono_literals;
  open(0, {songItem(1, "grace", "Amazing Grace"), breakItem(2, u"Offering"_s)});
  setWidgetClock(window_.get(), &clock_);
  click(u"song-set-pager-next"_s);
  EXPECT_EQ(screen->currentIndex(), 1) << "the new page is the current one at once";
  auto* slide = find<SongSetPageSlide>(u"song-set-page-slide"_s);
  ASSERT_TRUE(slide);
  const double width = slide->width();
  ASSERT_GT(width, 0);
  EXPECT_DOUBLE_EQ(slide->leavingX(), 0);
  EXPECT_DOUBLE_EQ(slide->arrivingX(), width) << "a later page comes from the right";

  clock_.advance(128ms);  // eight frames
  settle();
  const double c = easeOutCubic(128.0 / 260.0);
  EXPECT_NEAR(slide->leavingX(), -width * c, 1e-6);
  EXPECT_NEAR(slide->arrivingX(), width * (1 - c), 1e-6);
  clock_.advance(131ms);
  settle();
  ASSERT_TRUE(find<SongSetPageSlide>(u"song-set-page-slide"_s)) << "1 ms before the end";
  EXPECT_GT(slide->arrivingX(), 0);
  clock_.advance(1ms);
  settle();
  EXPECT_FALSE(find<SongSetPageSlide>(u"song-set-page-slide"_s)) << "gone once the page stands in place";

  click(u"song-set-pager-prev"_s);
  EXPECT_EQ(screen->currentIndex(), 0);
  slide = find<SongSetPageSlide>(u"song-set-page-slide"_s);
  ASSERT_TRUE(slide);
  EXPECT_DOUBLE_EQ(slide->arrivingX(), -width) << "an earlier page comes from the left";
  clock_.advance(260ms);
  settle();
  EXPECT_FALSE(find<SongSetPageSlide>(u"song-set-page-slide"_s));

  // The keys (and swipes) turn the page without the pager's slide.
  QTest::keyClick(screen, Qt::Key_Right);
  settle();
  EXPECT_EQ(screen->currentIndex(), 1);
  EXPECT_FALSE(find<SongSetPageSlide>(u"song-set-page-slide"_s));
}

TEST_F(SongSetViewerTest, ANegativeStartOpensTheFirstPage) {
  open(-3, {songItem(1, "grace", "Amazing Grace"), songItem(2, "holy", "Holy, Holy, Holy")});
  EXPECT_EQ(screen->currentIndex(), 0);
  EXPECT_EQ(screen->subtitle(), u"\u2068Easter\u2069 · 1 / 2"_s);
}

// The set's title is its leader's words: a Hebrew one, or one that ends in an override, turns neither the
// position after it ("5 / 2") nor the line's direction.
TEST_F(SongSetViewerTest, ASetsTitleInAnotherDirectionLeavesThePositionInOrder) {
  const QString hebrew = u"פסח"_s;
  open(0, {songItem(1, "grace", "Amazing Grace"), songItem(2, "holy", "Holy, Holy, Holy")},
       QLocale(QLocale::English), hebrew + u"\u202E"_s);
  foundation::testing::PaintedTexts painted(screen->size());
  screen->render(&painted);
  const QStringList lines = painted.shownLines();
  QString seen = hebrew;  // as a reader meets it going left to right
  std::reverse(seen.begin(), seen.end());
  const QString expected = u"_"_s + seen + u" · 1 / 2"_s;
  EXPECT_TRUE(
      std::any_of(lines.cbegin(), lines.cend(), [&](const QString& l) { return l.contains(expected); }))
      << "no painted line reads \"" << expected.toStdString() << "\" left to right; the lines read: \""
      << lines.join(u"\" | \""_s).toStdString() << "\"";
  EXPECT_FALSE(painted.joined().contains(QChar(0x202E))) << "the override is painted into the top bar";
}

TEST_F(SongSetViewerTest, OnePageShowsNoHintAndUnavailableSongsLeaveNothingToOpen) {
  open(0, {songItem(1, "grace", "Amazing Grace")});
  EXPECT_FALSE(screen->swipeHint()->isVisible());
  SongSetItem gone = songItem(3, "gone", "Gone");
  gone.available = false;
  details->add(SongSetDetail{.set = SongSet{.id = 5, .title = u"Easter"_s}, .items = {gone}});
  settle();
  EXPECT_TRUE(screen->pages().isEmpty());
  EXPECT_TRUE(shown(u"song-set-viewer-empty"_s));
  EXPECT_EQ(screen->findChild<QWidget*>(u"song-set-viewer-empty"_s)->findChild<KitLabel*>()->text(),
            u"This set has no songs that can be opened"_s);
  EXPECT_EQ(screen->subtitle(), u"Easter"_s);
}

TEST_F(SongSetViewerTest, TheSetsKeyShowsWithTheNoteOnTheOriginal) {
  open(0, {songItem(1, "grace", "Amazing Grace", u"C"_s, u"D"_s), songItem(2, "holy", "Holy, Holy, Holy")});
  SongSetViewerPage* page = screen->currentPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->sheetBody()->shownSheet().key, u"D"_s) << "in the set's key";
  EXPECT_EQ(page->keyLabel(), u"D · from the set"_s);
  EXPECT_EQ(page->originalNote(), u"Original C · +2"_s);
  screen->setSemitones(1, 1);
  settle();
  EXPECT_EQ(page->sheetBody()->shownSheet().key, screen->keyLabelFor(1));
  EXPECT_EQ(page->originalNote(), u"Original C · +2"_s) << "the note still gives the set's shift";
  EXPECT_EQ(screen->keyLabelFor(1), u"Eb"_s);

  screen->goTo(1);
  settle();
  EXPECT_EQ(screen->keyLabelFor(0), u"D"_s) << "the key of the parsed sheet";
  EXPECT_EQ(screen->semitonesFor(1), 1);
}

TEST_F(SongSetViewerTest, AKeylessSheetMovesFromTheEntrysArrangementKey) {
  struct Case {
    std::optional<QString> arrangementKey;
    std::optional<QString> songKey;
    int semitones;
    QStringList chords;
    QString label;
  };
  const Case cases[] = {
      {u"A"_s, u"C"_s, 0, {u"C"_s, u"G"_s}, u"C · from the set"_s},
      {u"A"_s, u"C"_s, 2, {u"D"_s, u"A"_s}, u"D · from the set"_s},
      {u" A "_s, std::nullopt, 2, {u"B"_s, u"F#"_s}, u"B"_s},
      {u"A"_s, std::nullopt, 0, {u"A"_s, u"E"_s}, u"A"_s},
  };
  answer(u"GET /api/v1/songs/quiet-waters"_s,
         ok(viewerSong("quiet-waters", "Quiet Waters", "[A]Still the [E]waters")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label.toStdString());
    open(0, {songItem(1, "quiet-waters", "Quiet Waters", c.arrangementKey, c.songKey)});
    screen->setSemitones(1, c.semitones);
    settle();
    SongSetViewerPage* page = screen->currentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->sheetBody()->shownChords(), c.chords);
    EXPECT_EQ(page->keyLabel(), c.label);
  }
}

TEST_F(SongSetViewerTest, WithoutAnyKeyTheLabelIsADashAndTheStepIsSigned) {
  answer(u"GET /api/v1/songs/plain"_s, ok(viewerSong("plain", "Plain", "Just words")));
  open(0, {songItem(1, "plain", "Plain")});
  SongSetViewerPage* page = screen->currentPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->keyLabel(), u"—"_s);
  EXPECT_EQ(screen->keyLabelFor(1), u"+1"_s);
  EXPECT_EQ(screen->keyLabelFor(-2), u"-2"_s);
  EXPECT_EQ(screen->keyLabelFor(0), u"—"_s);
}

TEST_F(SongSetViewerTest, ASongThatCannotBeOpenedOffersToTryAgain) {
  answer(u"GET /api/v1/songs/grace"_s, refusal(503, "INTERNAL"));
  open(0, {songItem(1, "grace", "Amazing Grace")});
  answer(u"GET /api/v1/songs/grace"_s, refusal(503, "INTERNAL"));
  foundation::spawn(screen->currentPage()->load(), u"[test]"_s);
  settle();
  EXPECT_TRUE(shown(u"song-set-page-retry"_s));
  answer(u"GET /api/v1/songs/grace"_s, ok(viewerSong("grace", "Amazing Grace", "{key: C}\n[C]Amazing")));
  click(u"song-set-page-retry"_s);
  EXPECT_EQ(screen->currentPage()->sheetBody()->shownSheet().key, u"C"_s);
}

class SongSetViewerAudioResolver final : public AudioClipResolver {
 public:
  QCoro::Task<QString> resolve(QString, std::optional<QString> key, std::optional<QString>) override {
    co_return u"/cache/"_s + key.value_or(QString());
  }
};

QCoro::Task<Song> songWithRecording(SongSetItem item) {
  Song s;
  s.slug = item.songSlug;
  s.title = item.songTitle.value_or(QString());
  s.body = u"{key: C}\n[C]Sing"_s;
  s.audio = {
      SongAudio{.id = 700 + item.id, .title = u"Take"_s, .mediaKey = u"k"_s, .contentType = u"audio/wav"_s}};
  co_return s;
}

class SongSetViewerAudioTest : public testing::ScreenFixture {
 protected:
  void SetUp() override {
    auto feed = details;
    std::vector<foundation::Override> o = {
        routerOverride({"/home", "/song-sets/detail", "/song-sets/play"}),
        apiClientProvider.overrideWithValue(server_.client()),
        audioPlayerPortProvider.overrideWithValue(std::shared_ptr<foundation::AudioPlayer>(port)),
        audioClipResolverProvider.overrideWith([](foundation::Ref&) -> std::shared_ptr<AudioClipResolver> {
          return std::make_shared<SongSetViewerAudioResolver>();
        }),
        songMediaProxyProvider.overrideWithValue(SongMediaProxy(u"https://api.test"_s)),
        songSetDetailProvider.overrideWith(
            [feed](foundation::Ref&, const qint64&) { return feed->stream(); }),
        songSetBodyLoaderProvider.overrideWith(
            [](foundation::Ref&) { return SongSetBodyLoader(&songWithRecording); })};
    start(std::move(o), QSize(420, 800), QLocale(QLocale::English));
    screen = place(new SongSetViewerScreen(*container_, 5, 0));
    details->add(
        SongSetDetail{.set = SongSet{.id = 5, .title = u"Easter"_s},
                      .items = {songItem(1, "grace", "Amazing Grace"), songItem(2, "holy", "Holy")}});
    settle();
  }
  SongAudioPlayerState player() { return container_->read(songAudioControllerProvider); }

  std::shared_ptr<foundation::FakeAudioPlayer> port = std::make_shared<foundation::FakeAudioPlayer>();
  std::shared_ptr<foundation::StreamController<std::optional<SongSetDetail>>> details =
      std::make_shared<foundation::StreamController<std::optional<SongSetDetail>>>();
  SongSetViewerScreen* screen = nullptr;
};

TEST_F(SongSetViewerAudioTest, LeavingAPageStopsItsRecordingButNotAnotherSongs) {
  click(u"songAudioRow-701"_s);
  EXPECT_EQ(player().status, SongAudioStatus::playing);
  EXPECT_TRUE(shown(u"songAudioTransport"_s)) << "the player bar over the page";
  click(u"songAudioRow-701"_s);
  EXPECT_EQ(player().status, SongAudioStatus::paused);
  click(u"song-set-pager-next"_s);
  EXPECT_EQ(player(), SongAudioPlayerState{}) << "a paused recording of the page left stops too";

  click(u"songAudioRow-702"_s);
  EXPECT_EQ(player().audioId, 702);
  auto other = container_->read(songAudioControllerProvider.notifier());
  foundation::spawn(
      other->toggle(SongAudio{.id = 999, .title = u"Elsewhere"_s, .mediaKey = u"x"_s}, u"Other"_s),
      u"[test]"_s);
  settle();
  click(u"song-set-pager-prev"_s);
  EXPECT_EQ(player().audioId, 999) << "a recording of no page of this set keeps playing";
  EXPECT_EQ(player().status, SongAudioStatus::playing);
}

TEST(SongSetViewerRulesTest, LeavingIdsAndDividerLabels) {
  const QList<SongSetItem> pages = {songItem(1, "a", "A"), breakItem(2, std::nullopt)};
  const QHash<qint64, QList<qint64>> ids = {{1, {70, 71}}};
  EXPECT_EQ(leavingAudioIds(ids, pages, 0), (QList<qint64>{70, 71}));
  EXPECT_TRUE(leavingAudioIds(ids, pages, 1).isEmpty());
  EXPECT_TRUE(leavingAudioIds(ids, pages, 5).isEmpty());
  EXPECT_TRUE(leavingAudioIds(ids, pages, -1).isEmpty());
  SongSetItem entry = songItem(31, "a", "A", u"G"_s, u"A"_s);
  entry.songAuthors = u"Ann Lee"_s;
  entry.hasChords = true;
  entry.note = u"slow"_s;
  Song expected;
  expected.id = 31;
  expected.slug = u"a"_s;
  expected.title = u"A"_s;
  expected.author = u"Ann Lee"_s;
  expected.key = u"G"_s;
  expected.hasChords = true;
  EXPECT_EQ(songStubForSetItem(entry), expected)
      << "the entry's id, title, authors, key and chords flag only";
  EXPECT_TRUE(songStubForSetItem(entry).isSummary());
  const Song bare = songStubForSetItem(breakItem(2, u"Offering"_s));
  EXPECT_EQ(bare.id, 2);
  EXPECT_FALSE(bare.hasChords);
  EXPECT_FALSE(bare.slug.has_value());
}

}  // namespace
}  // namespace halvoren
