// ctest-label: realtime (an opened song's recordings are cached in the local database on its own thread)
// The songs list screen over a scripted server: the server's catalogue with its count, a song opened with its
// fetched body, the server search with its lyrics and beyond-the-filter sections, the filter sheet changing
// what the server is asked, the built-in songs when the catalogue fails, the offline-songs sheet, and a
// refresh reading the settings and the catalogue again.
#include "app/features/songs/presentation/list/songs_list_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/appearance/kv_string_writer.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/songs/songs_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/inputs/list_search_row.h"
#include "app/core/ui/inputs/list_search_top_bar.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/songs/application/songs_sync_controller.h"
#include "app/features/songs/data/song_catalog_provider.h"
#include "app/features/songs/domain/sheet/song_body_summarizer.h"
#include "app/features/songs/presentation/list/songs_catalog_rows.h"
#include "app/features/songs/presentation/list/songs_download_sheet.h"
#include "app/features/songs/presentation/list/songs_list_filters.h"
#include "app/features/songs/presentation/list/songs_list_view.h"

#include "foundation/di/clock_provider.h"
#include "foundation/reactive/stream.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The stored filter choices: a key-value writer whose watchers hear each write.
class FakeChoices final : public KvStringWriter {
 public:
  foundation::Stream<std::optional<QString>> watch(const QString& key) {
    auto controller = std::make_shared<foundation::StreamController<std::optional<QString>>>(
        foundation::StreamController<std::optional<QString>>::single());
    controller->add(values.contains(key) ? std::optional(values.value(key)) : std::nullopt);
    watchers.append({key, controller});
    return controller->stream();
  }
  QCoro::Task<> setString(QString key, QString value) override {
    values.insert(key, value);
    tell(key);
    co_return;
  }
  QCoro::Task<> remove(QString key) override {
    values.remove(key);
    tell(key);
    co_return;
  }
  QMap<QString, QString> values;

 private:
  void tell(const QString& key) {
    for (const auto& [k, c] : watchers) {
      if (k == key) c->add(values.contains(key) ? std::optional(values.value(key)) : std::nullopt);
    }
  }
  QList<std::pair<QString, std::shared_ptr<foundation::StreamController<std::optional<QString>>>>> watchers;
};

Json summary(const char* slug, const char* title, const char* language, QStringList themes = {},
             bool chords = false, const char* original = nullptr) {
  Json t = Json::array();
  for (const QString& theme : themes) t.push_back(theme.toStdString());
  Json s = {{"slug", slug},         {"title", title},
            {"language", language}, {"themes", t},
            {"origin", "CATALOG"},  {"isFavorite", false},
            {"active", true},       {"hasChords", chords},
            {"defaultKey", "G"},    {"updatedAt", "2026-01-01T00:00:00Z"}};
  if (original) s["originalTitle"] = original;
  return s;
}

FakeReply listReply(Json songs, int total, bool hasMore = false, Json beyond = nullptr) {
  Json body = {{"success", true},
               {"data", std::move(songs)},
               {"error", nullptr},
               {"meta", {{"requestId", "rq"}}},
               {"pagination", {{"hasMore", hasMore}, {"total", total}}}};
  if (!beyond.is_null()) body["beyond"] = std::move(beyond);
  return FakeReply::json(200, body);
}

Json detail(const char* slug, const char* title) {
  return {{"slug", slug},
          {"title", title},
          {"language", "en"},
          {"themes", Json::array()},
          {"origin", "CATALOG"},
          {"status", "PUBLISHED"},
          {"isFavorite", false},
          {"publicVisible", true},
          {"updatedAt", "2026-01-01T00:00:00Z"},
          {"arrangements", Json::array({{{"id", 42},
                                         {"songSlug", slug},
                                         {"scope", "CATALOG"},
                                         {"key", "G"},
                                         {"body", "{title: Amazing Grace}\n[G]Amazing [C]grace"},
                                         {"isCanonical", true},
                                         {"isWorkspaceDefault", false},
                                         {"updatedAt", "2026-01-01T00:00:00Z"}}})}};
}

class SongsListScreenTest : public testing::ScreenFixture {
 protected:
  void SetUp() override {
    server_.transport->setResponder([this](const foundation::TransportRequest& r) { return respond(r); });
    catalogue = listReply(Json::array({summary("amazing-grace", "Amazing Grace", "en", {u"Praise"_s}, true,
                                               "Удивительная благодать"),
                                       summary("holy", "Holy, Holy, Holy", "en", {u"Advent"_s}),
                                       summary("be-thou", "Be Thou My Vision", "en", {u"Praise"_s})}),
                          3);
    settings = ok({{"catalogMode", "ALL"},
                   {"catalogLanguage", "en"},
                   {"availableLanguages",
                    Json::array({{{"code", "en"}, {"count", 3}}, {{"code", "ru"}, {"count", 1}}})}});
  }

  void TearDown() override {
    stop();
    if (db) {
      foundation::testing::runAsync([this]() -> QCoro::Task<> { co_await db->close(); });
    }
  }

  FakeReply respond(const foundation::TransportRequest& r) {
    const QString path = r.url.path();
    const QUrlQuery query(r.url);
    requests.append(QString::fromLatin1(r.method) + u' ' + path + u'?' + query.toString(QUrl::FullyDecoded));
    if (path == u"/api/v1/songs/catalog-settings"_s) return settings;
    if (path == u"/api/v1/songs"_s) {
      if (query.hasQueryItem(u"q"_s)) return search;
      if (query.queryItemValue(u"cursor"_s) == u"c2"_s) return secondPage;
      return catalogue;
    }
    if (path == u"/api/v1/songs/amazing-grace"_s)
      return failDetail ? refusal(500, "INTERNAL") : ok(detail("amazing-grace", "Amazing Grace"));
    return refusal(404, "NOT_FOUND");
  }

  void open(const char* language = "en", SongsListScreenOptions options = {}) {
    downloaded = std::make_shared<foundation::StreamController<bool>>();
    const QString folder = dir.path();
    db = AppDatabase::atFile({.supportDirectory = [folder] { return folder; }});
    std::vector<foundation::Override> o = songsListSearchOverrides();
    o.push_back(routerOverride({"/songs", "/songs/detail"}));
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::unauthenticated()));
    o.push_back(appDatabaseProvider.overrideWithValue(db));
    o.push_back(songBodySummarizerProvider.overrideWithValue(SongBodySummarizer(summarizeSongBody)));
    auto flag = downloaded;
    o.push_back(songsDownloadedProvider.overrideWith([flag](foundation::Ref&) { return flag->stream(); }));
    auto kv = choices;
    o.push_back(songsScopeChoiceProvider.overrideWith(
        [kv](foundation::Ref&) { return kv->watch(QString::fromUtf16(kSongsScopeChoiceKey)); }));
    o.push_back(songsLanguageChoiceProvider.overrideWith(
        [kv](foundation::Ref&) { return kv->watch(QString::fromUtf16(kSongsLanguageChoiceKey)); }));
    o.push_back(
        songsScopeChoiceWriterProvider.overrideWithValue(std::make_shared<SongsScopeChoiceWriter>(kv)));
    o.push_back(
        songsLanguageChoiceWriterProvider.overrideWithValue(std::make_shared<SongsLanguageChoiceWriter>(kv)));
    // The downloaded copy's refresh loop is not part of these screens.
    o.push_back(songsSyncProvider.overrideWithValue(std::make_shared<SongsSync>(nullptr)));
    for (const auto& extra : extraOverrides) o.push_back(extra);
    start(std::move(o), QSize(420, 900), QLocale(QString::fromLatin1(language)));
    screen = place(new SongsListScreen(*container_, std::move(options)));
    downloaded->add(openDownloaded);
    settle();
  }

  QStringList keys() const {
    QStringList out;
    for (int i = 0; i < screen->rows()->rowCount(); ++i) out << screen->rows()->rowKey(i);
    return out;
  }
  QString subtitle() const {
    auto* bar = find<HalvorenTopBar>(u"songs-top-bar"_s);
    return bar && bar->subtitle() ? *bar->subtitle() : QString();
  }
  int requestsMatching(const QString& part) const {
    int n = 0;
    for (const QString& r : requests) n += r.contains(part) ? 1 : 0;
    return n;
  }
  void type(const QString& text) {
    screen->search()->activate();
    screen->search()->textController().setText(text);
    settle();
  }
  void clickRow(const QString& key, std::optional<QPointF> at = std::nullopt) {
    VirtualListView* list = screen->list();
    list->layoutNow();
    const std::optional<QRectF> rect = list->rowRect(key);
    ASSERT_TRUE(rect) << key.toStdString();
    const QPoint point = (at ? rect->topLeft() + *at : rect->center()).toPoint();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    settle();
  }

  // The downloaded copy in place of the server's catalogue: `songs`, the church's mode "ALL", no language.
  void useDownloadedCopy(QList<Song> songs) {
    openDownloaded = true;
    auto stored = std::make_shared<foundation::StreamController<QList<Song>>>(
        foundation::StreamController<QList<Song>>::single());
    stored->add(std::move(songs));
    extraOverrides = {
        offlineSongsProvider.overrideWith([stored](foundation::Ref&) { return stored->stream(); }),
        songsCatalogModeProvider.overrideWith([](foundation::Ref&) {
          auto c = std::make_shared<foundation::StreamController<QString>>(
              foundation::StreamController<QString>::single());
          c->add(u"ALL"_s);
          return c->stream();
        }),
        songsCatalogLanguageProvider.overrideWith([](foundation::Ref&) {
          auto c = std::make_shared<foundation::StreamController<std::optional<QString>>>(
              foundation::StreamController<std::optional<QString>>::single());
          c->add(std::nullopt);
          return c->stream();
        }),
    };
  }

  // Waits, turning the fake clock's due timers, until `ready` (the database answers in real time).
  bool waitFor(const std::function<bool()>& ready) {
    return foundation::testing::spinUntil(
        [&] {
          settle();
          return ready();
        },
        10s);
  }

  QTemporaryDir dir;
  std::shared_ptr<AppDatabase> db;
  FakeReply catalogue;
  FakeReply secondPage = listReply(Json::array(), 0);
  FakeReply search = listReply(Json::array(), 0);
  FakeReply settings;
  QStringList requests;
  bool failDetail = false;
  std::vector<foundation::Override> extraOverrides;
  bool openDownloaded = false;
  std::shared_ptr<FakeChoices> choices = std::make_shared<FakeChoices>();
  std::shared_ptr<foundation::StreamController<bool>> downloaded;
  SongsListScreen* screen = nullptr;
};

TEST_F(SongsListScreenTest, ShowsTheServersCatalogueAndOpensASongWithItsBody) {
  open();
  EXPECT_EQ(keys(), (QStringList{u"song-row-amazing-grace"_s, u"song-row-holy"_s, u"song-row-be-thou"_s}));
  EXPECT_EQ(requestsMatching(u"activeOnly=false&hasChords=false"_s), 1);
  EXPECT_EQ(requestsMatching(u"language=en"_s), 1) << "the church's language is asked for";
  EXPECT_TRUE(shown(u"songs-filter-button"_s));
  EXPECT_TRUE(shown(u"songs-search-row"_s));
  EXPECT_EQ(subtitle(), u"3 songs"_s);

  clickRow(u"song-row-amazing-grace"_s);
  EXPECT_EQ(shownToast(), QString());
  EXPECT_TRUE(screen->rows()->isBusy(u"song-row-amazing-grace"_s))
      << "the row shows its spinner while fetching";
  EXPECT_TRUE(waitFor([&] { return topLocation() == u"/songs/detail"_s; }));
  EXPECT_FALSE(screen->rows()->isBusy(u"song-row-amazing-grace"_s));
  EXPECT_EQ(requestsMatching(u"GET /api/v1/songs/amazing-grace"_s), 1)
      << "the body is fetched before it opens";
}

TEST_F(SongsListScreenTest, TheSetsSegmentShowsTheSetsWithTheirOwnButtonsAndTheCatalogueComesBack) {
  open();
  EXPECT_FALSE(find(u"songs-sets-view"_s)) << "the catalogue alone reads no sets";
  click(u"songs-section-sets"_s);
  EXPECT_EQ(screen->tab(), SongsSectionTab::sets);
  EXPECT_TRUE(shown(u"songs-sets-view"_s));
  EXPECT_TRUE(shown(u"songs-sets-filter-button"_s));
  EXPECT_TRUE(shown(u"songs-sets-new-button"_s));
  EXPECT_FALSE(shown(u"songs-download-button"_s));
  EXPECT_FALSE(shown(u"songs-filter-button"_s));

  click(u"songs-section-catalog"_s);
  EXPECT_EQ(screen->tab(), SongsSectionTab::catalog);
  EXPECT_TRUE(shown(u"songs-list"_s));
  EXPECT_TRUE(shown(u"songs-download-button"_s));
  EXPECT_FALSE(shown(u"songs-sets-new-button"_s));
  EXPECT_EQ(subtitle(), u"3 songs"_s);
}

TEST_F(SongsListScreenTest, TheSearchFieldSaysWhatTheShownSectionSearches) {
  struct Case {
    const char* language;
    SongsSectionTab startsOn;
    QString catalogue;
    QString sets;
  };
  const Case cases[] = {
      {"en", SongsSectionTab::catalog, u"Search by title, author or lyrics"_s, u"Search set lists"_s},
      {"ru", SongsSectionTab::catalog, u"Поиск по названию, автору и тексту"_s, u"Поиск по наборам"_s},
      {"en", SongsSectionTab::sets, u"Search by title, author or lyrics"_s, u"Search set lists"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    open(c.language, {.initialTab = c.startsOn});
    const auto hints = [&] {
      return std::make_pair(find<ListSearchRow>(u"songs-search-row"_s)->hint(),
                            find<ListSearchTopBar>(u"list-search-top-bar"_s)->input()->hint());
    };
    if (c.startsOn == SongsSectionTab::sets) {
      EXPECT_EQ(hints(), std::make_pair(c.sets, c.sets)) << "a screen that opens on the sets";
    }
    click(u"songs-section-catalog"_s);
    EXPECT_EQ(hints(), std::make_pair(c.catalogue, c.catalogue));
    click(u"songs-section-sets"_s);
    EXPECT_EQ(hints(), std::make_pair(c.sets, c.sets));
    TearDown();
  }
}

TEST_F(SongsListScreenTest, AScreenMadeBeforeItJoinedARussianWindowSpeaksRussian) {
  open("ru");
  auto* row = find<ListSearchRow>(u"songs-search-row"_s);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->hint(), u"Поиск по названию, автору и тексту"_s);
  EXPECT_EQ(subtitle(), u"3 песни"_s);
  EXPECT_EQ(keys().size(), 3) << "the list is there after the chrome was built again";
}

TEST_F(SongsListScreenTest, ThePaneGetsTheResolvedSongAndTintsTheSelectedRow) {
  std::optional<Song> picked;
  open("en", {.onSongSelected = [&](const Song& s) { picked = s; }, .selectedSongKey = u"holy"_s});
  const auto tinted = [&] {
    QStringList out;
    for (int i = 0; i < screen->rows()->rowCount(); ++i) {
      if (screen->rows()->isSelected(i)) out << screen->rows()->rowKey(i);
    }
    return out;
  };
  EXPECT_EQ(tinted(), QStringList{u"song-row-holy"_s}) << "the server's summaries carry no id";
  clickRow(u"song-row-amazing-grace"_s);
  ASSERT_TRUE(waitFor([&] { return picked.has_value(); }));
  EXPECT_EQ(picked->id, 42);
  EXPECT_FALSE(picked->body.isEmpty());
  EXPECT_EQ(topLocation(), u"/songs"_s) << "the pane opens it in place";
  screen->setSelectedSongKey(songDedupKey(*picked));
  EXPECT_EQ(tinted(), QStringList{u"song-row-amazing-grace"_s}) << "the opened song's id is not its row's";
}

TEST_F(SongsListScreenTest, WhileFurtherPagesLoadTheListEndsInAProgressRowAndCountsTheServersTotal) {
  Json first = Json::array({summary("a", "A", "en"), summary("b", "B", "en")});
  catalogue = FakeReply::json(200, {{"success", true},
                                    {"data", first},
                                    {"error", nullptr},
                                    {"meta", {{"requestId", "rq"}}},
                                    {"pagination", {{"hasMore", true}, {"total", 3}, {"cursor", "c2"}}}});
  secondPage = listReply(Json::array({summary("c", "C", "en")}), 3);
  secondPage.responseDelay = 2s;
  open();
  EXPECT_EQ(keys(), (QStringList{u"song-row-a"_s, u"song-row-b"_s, u"songs-list-loader"_s}));
  EXPECT_EQ(subtitle(), u"3 songs"_s) << "the server's total while only the first page is there";
  clock_.advance(2s);
  settle();
  EXPECT_EQ(keys(), (QStringList{u"song-row-a"_s, u"song-row-b"_s, u"song-row-c"_s}));
}

TEST_F(SongsListScreenTest, LeavingTheTabClosesAnOpenSearch) {
  open();
  type(u"holy"_s);
  EXPECT_EQ(keys().value(0), u"song-row-holy"_s) << "titles filter on the device at once";
  EXPECT_FALSE(keys().contains(u"song-row-amazing-grace"_s));
  screen->setActive(false);
  settle();
  EXPECT_FALSE(screen->search()->isActive());
  EXPECT_EQ(keys().size(), 3);
}

TEST_F(SongsListScreenTest, AFailedFetchLeavesTheSongUnopenedWithAToast) {
  open();
  failDetail = true;
  clickRow(u"song-row-amazing-grace"_s);
  EXPECT_EQ(shownToast(), u"Couldn't load songs"_s);
  EXPECT_FALSE(screen->rows()->isBusy(u"song-row-amazing-grace"_s)) << "tappable again";
  EXPECT_EQ(topLocation(), u"/songs"_s);
}

TEST_F(SongsListScreenTest, ServerSearchShowsLyricsAndBeyondSectionsAndShowAllAsksAgain) {
  Json lyricsHit = summary("rock", "Rock of Ages", "en");
  lyricsHit["matchedIn"] = "LYRICS";
  lyricsHit["snippet"] = "let me \x02hide\x03 myself";
  Json titleHit = summary("hiding-place", "Hiding Place", "en");
  titleHit["matchedIn"] = "TITLE";
  Json beyondHit = summary("hide-me", "Hide Me Now", "ru");
  search = listReply(Json::array({titleHit, lyricsHit}), 2, false,
                     {{"total", 1}, {"items", Json::array({beyondHit})}});
  open();

  type(u"hid"_s);
  EXPECT_EQ(requestsMatching(u"q=hid"_s), 0) << "typing waits for the debounce";
  clock_.advance(250ms);
  settle();
  EXPECT_EQ(requestsMatching(u"q=hid"_s), 1);
  EXPECT_EQ(keys(), (QStringList{u"song-row-hiding-place"_s, u"songs-lyrics-section"_s, u"song-row-rock"_s,
                                 u"songs-beyond-section"_s, u"song-beyond-hide-me"_s}))
      << "no visible song matches \"hid\"; the hits follow";
  EXPECT_EQ(screen->rows()->songRowOfKey(u"song-row-rock"_s)->snippet, u"let me \x02hide\x03 myself"_s);

  const QRectF rect = *screen->list()->rowRect(u"songs-beyond-section"_s);
  clickRow(u"songs-beyond-section"_s, QPointF(rect.width() - 30, 28));
  clock_.advance(0ms);
  settle();
  EXPECT_EQ(requestsMatching(u"q=hid"_s), 2) << "show all runs the query again without the filters";
}

TEST_F(SongsListScreenTest, FilterSheetChangesWhatTheServerIsAskedAndResetReturnsToTheChurchDefaults) {
  open();
  screen->openFilterSheet();
  settle();
  ASSERT_TRUE(shown(u"songs-filter-sheet"_s));
  EXPECT_TRUE(shown(u"songs-filter-language-ru"_s)) << "two languages are offered";
  EXPECT_TRUE(shown(u"songs-filter-theme-Advent"_s));

  click(u"songs-filter-chords"_s);
  EXPECT_EQ(requestsMatching(u"hasChords=true"_s), 1);
  click(u"songs-filter-scope-active"_s);
  EXPECT_EQ(choices->values.value(QString::fromUtf16(kSongsScopeChoiceKey)), u"active"_s);
  EXPECT_EQ(requestsMatching(u"activeOnly=true&hasChords=true"_s), 1);
  click(u"songs-filter-language-all"_s);
  EXPECT_EQ(choices->values.value(QString::fromUtf16(kSongsLanguageChoiceKey)), u"all"_s);

  click(u"songs-filter-theme-Praise"_s);
  EXPECT_EQ(keys(), (QStringList{u"song-row-amazing-grace"_s, u"song-row-be-thou"_s}))
      << "themes are applied on the device";
  EXPECT_EQ(find<GlassIconButton>(u"songs-filter-button"_s)->iconStyle(), IconStyle::fill);

  click(u"songs-filter-reset"_s);
  EXPECT_TRUE(choices->values.isEmpty());
  EXPECT_EQ(keys().size(), 3);
  EXPECT_EQ(find<GlassIconButton>(u"songs-filter-button"_s)->iconStyle(), IconStyle::regular);
}

// By keyboard: Space on a language chip chooses it and the page built again keeps the keyboard on that
// chip, no other control taking it on the way; Escape closes the sheet and gives it back to the filter button.
TEST_F(SongsListScreenTest, TheFilterSheetKeepsTheKeyboardOnTheChipPressedAndEscapeGivesItBack) {
  open();
  QApplication::setActiveWindow(window_.get());
  find(u"songs-filter-button"_s)->setFocus(Qt::TabFocusReason);
  screen->openFilterSheet();
  settle();
  ASSERT_TRUE(shown(u"songs-filter-language-ru"_s));
  QStringList trail;
  const QMetaObject::Connection heard = QObject::connect(
      qApp, &QApplication::focusChanged,
      [&trail](QWidget*, QWidget* now) { trail << (now ? now->objectName() : u"(nothing)"_s); });
  for (const QString& chip : {u"songs-filter-language-ru"_s, u"songs-filter-language-all"_s}) {
    SCOPED_TRACE(chip.toStdString());
    find(chip)->setFocus(Qt::TabFocusReason);
    trail.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    settle();
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus ? focus->objectName() : u"(nothing)"_s, chip);
    EXPECT_TRUE(focus && focus->isVisible());
    EXPECT_EQ(trail, QStringList{chip}) << "what took the keyboard on the way";
  }
  QObject::disconnect(heard);
  EXPECT_EQ(choices->values.value(QString::fromUtf16(kSongsLanguageChoiceKey)), u"all"_s);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  settle();
  QWidget* focus = QApplication::focusWidget();
  EXPECT_EQ(focus ? focus->objectName() : u"(nothing)"_s, u"songs-filter-button"_s);
}

TEST_F(SongsListScreenTest, DownloadedCopyCountsTheFilteredTotalAndOpensItsSongsAtOnce) {
  QList<Song> stored;
  for (int i = 0; i < 8; ++i) {
    Song song;
    song.id = i + 1;
    song.slug = u"s"_s + QString::number(i);
    song.title = u"Song "_s + QString::number(i);
    song.language = u"en"_s;
    song.body = u"[D]Holy"_s;
    song.hasChords = i % 3 != 0;  // 5 of 8
    stored.append(song);
  }
  useDownloadedCopy(stored);
  open();
  EXPECT_EQ(keys().size(), 8);
  EXPECT_EQ(subtitle(), u"8 songs"_s);

  container_->read(songsWithChordsFilterProvider.notifier())->toggle();
  settle();
  EXPECT_EQ(keys().size(), 5);
  EXPECT_EQ(subtitle(), u"5 songs"_s) << "with the chords filter the visible songs are counted";

  clickRow(u"song-row-s1"_s);
  EXPECT_EQ(topLocation(), u"/songs/detail"_s) << "a stored song has its body: no fetch, no spinner";
  EXPECT_EQ(requestsMatching(u"/api/v1/songs/s1"_s), 0);
}

TEST_F(SongsListScreenTest, AFailedCatalogueListsTheBuiltInSongsWithoutTheFilterButton) {
  catalogue = refusal(500, "INTERNAL");
  open();
  EXPECT_FALSE(keys().isEmpty());
  for (const QString& key : keys()) EXPECT_TRUE(key.startsWith(u"song-row-#"_s)) << key.toStdString();
  EXPECT_FALSE(shown(u"songs-filter-button"_s));
}

TEST_F(SongsListScreenTest, DownloadSheetShowsTheEstimateAndAFailedDownloadSaysSo) {
  open();
  screen->openDownloadSheet();
  settle();
  ASSERT_TRUE(shown(u"songs-download-sheet"_s));
  EXPECT_TRUE(shown(u"songs-download-sheet-size"_s));
  click(u"songs-download-sheet-button"_s);
  EXPECT_EQ(shownToast(), u"Couldn't download the songs. Check your connection."_s)
      << "signed out, the download does not go through";
}

TEST_F(SongsListScreenTest, DismissedDownloadSheetGivesNoResult) {
  open();
  std::optional<std::optional<SongsDownloadSheetResult>> result;
  auto task = [](QWidget* w, std::optional<std::optional<SongsDownloadSheetResult>>* out) -> QCoro::Task<> {
    *out = co_await showSongsDownloadSheet(w, 2048, true, 1);
  };
  foundation::spawn(task(screen, &result), u"[test]"_s);
  settle();
  dismissModal();
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, std::nullopt);
}

TEST_F(SongsListScreenTest, RefreshReadsTheSettingsAndTheCatalogueAgain) {
  open();
  const int settingsBefore = requestsMatching(u"catalog-settings"_s);
  const int pagesBefore = requestsMatching(u"sort=TITLE"_s);
  foundation::spawn(SongsListScreen::refresh(container_.get()), u"[test]"_s);
  settle();
  EXPECT_EQ(requestsMatching(u"catalog-settings"_s), settingsBefore + 1);
  EXPECT_EQ(requestsMatching(u"sort=TITLE"_s), pagesBefore + 1);
  EXPECT_EQ(keys().size(), 3);
}

}  // namespace
}  // namespace halvoren
