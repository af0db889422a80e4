// ctest-label: realtime (the songs pane's database answers from its own thread)
// The detail of a master-detail pane follows its listed item: when the list brings a newer copy of the open
// item (a refresh or a sync after it was changed elsewhere), the detail beside the list shows it, in the same
// pane slot; the same copy again reads nothing. One case per module whose detail is built from its own read
// (forms, the idea board, the calendar), from the listed copy (songs) or read again when its row of the
// server's catalogue changes (songs of the online catalogue, whose open row stays tinted); groups,
// ministries and events keep theirs in their module tests, and contacts, tasks, chats and song sets read
// their detail from the same cache as the list.
#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/config/app_environment.h"
#include "app/core/config/config_providers.h"
#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/songs/songs_providers.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/testing/list_rows_testing.h"
#include "app/features/calendar/presentation/filter/calendar_screen_testing.h"
#include "app/features/calendar/presentation/module/calendar_master_detail_pane.h"
#include "app/features/calendar/presentation/module/calendar_module_screen.h"
#include "app/features/forms/application/form_providers.h"
#include "app/features/forms/presentation/hub/forms_screen_testing.h"
#include "app/features/forms/presentation/module/forms_master_detail_pane.h"
#include "app/features/ideas/application/board_feed_controller.h"
#include "app/features/ideas/presentation/board_item/ideas_board_item_screens.h"
#include "app/features/ideas/presentation/hub/ideas_master_detail_pane.h"
#include "app/features/ideas/presentation/hub/ideas_pane_routes.h"
#include "app/features/songs/application/songs_sync_controller.h"
#include "app/features/songs/data/song_catalog_provider.h"
#include "app/features/songs/domain/sheet/song_body_summarizer.h"
#include "app/features/songs/presentation/detail/song_detail_screen.h"
#include "app/features/songs/presentation/list/songs_catalog_rows.h"
#include "app/features/songs/presentation/list/songs_list_screen.h"
#include "app/features/songs/presentation/list/songs_list_view.h"
#include "app/features/songs/presentation/module/songs_master_detail_pane.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/reactive/stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

Json boardCardJson(const char* title, qint64 votes = 1) {
  return {{"id", 4},
          {"type", "IDEA"},
          {"title", title},
          {"description", ""},
          {"status", "OPEN"},
          {"voteCount", votes},
          {"votedByMe", false},
          {"isMine", false},
          {"fixedInVersion", nullptr},
          {"attachments", Json::array()},
          {"publishedAt", "2025-03-05T10:00:00Z"}};
}

FakeReply boardPage(Json card) {
  return FakeReply::json(200, {{"success", true},
                               {"data", Json::array({std::move(card)})},
                               {"error", nullptr},
                               {"meta", {{"requestId", "rq"}}},
                               {"pagination", {{"hasMore", false}}}});
}

Json calendarEventJson(const char* title) {
  return {{"id", 7},
          {"calendarId", 1},
          {"title", title},
          {"startsAt", "2026-01-01T10:00:00.000Z"},
          {"allDay", false},
          {"isArchived", false},
          {"createdAt", "2025-12-01T10:00:00.000Z"},
          {"updatedAt", "2025-12-01T10:00:00.000Z"}};
}

Song graceSong(const char* title, const char* body) {
  Song s;
  s.id = 1;
  s.slug = u"amazing-grace"_s;
  s.title = QString::fromUtf8(title);
  s.key = u"G"_s;
  s.body = QString::fromUtf8(body);
  return s;
}

// A row of the server's catalogue (no sheet, no arrangement id) and the song it opens.
FakeReply catalogueRows(const char* title) {
  return FakeReply::json(200, {{"success", true},
                               {"data", Json::array({{{"slug", "amazing-grace"},
                                                      {"title", title},
                                                      {"language", "en"},
                                                      {"themes", Json::array()},
                                                      {"origin", "CATALOG"},
                                                      {"isFavorite", false},
                                                      {"defaultKey", "G"},
                                                      {"updatedAt", "2026-01-01T00:00:00Z"}}})},
                               {"error", nullptr},
                               {"meta", {{"requestId", "rq"}}},
                               {"pagination", {{"hasMore", false}, {"total", 1}}}});
}

Json catalogueSong(const char* title, const char* body) {
  return {{"slug", "amazing-grace"},
          {"title", title},
          {"authors", "John Newton"},
          {"language", "en"},
          {"themes", Json::array()},
          {"origin", "CATALOG"},
          {"status", "PUBLISHED"},
          {"isFavorite", false},
          {"publicVisible", true},
          {"updatedAt", "2026-01-01T00:00:00Z"},
          {"arrangements", Json::array({{{"id", 42},
                                         {"songSlug", "amazing-grace"},
                                         {"scope", "CATALOG"},
                                         {"key", "G"},
                                         {"body", body},
                                         {"isCanonical", true},
                                         {"isWorkspaceDefault", false},
                                         {"updatedAt", "2026-01-01T00:00:00Z"}}})}};
}

class PaneDetailFollowsTest : public testing::CalendarScreenFixture {
 protected:
  void TearDown() override {
    stop();
    if (db_) testing::settleDatabase(*db_);
  }

  // The common overrides of a signed-in member of workspace 12 over the scripted server.
  std::vector<foundation::Override> signedIn(foundation::Override router) {
    std::vector<foundation::Override> o;
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"12"_s)));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(appEnvironmentProvider.overrideWithValue(AppEnvironment::fromString(u"staging"_s)));
    o.push_back(std::move(router));
    return o;
  }

  // Whether a label (or a painted bar title, by its accessible name) inside the shown widget `key` reads
  // `text`.
  bool reads(const QString& key, const char* text) {
    QWidget* detail = find(key);
    if (!detail) return false;
    const QString wanted = QString::fromUtf8(text);
    for (QWidget* w : detail->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(detail)) continue;
      const auto* label = qobject_cast<KitLabel*>(w);
      if ((label && label->text() == wanted) || w->accessibleName() == wanted) return true;
    }
    return false;
  }

  struct Db : testing::DbTestBase {
    void TestBody() override {}
    std::shared_ptr<AppDatabase> open() { return openDatabase(); }
  } dbBase_;
  std::shared_ptr<AppDatabase> db_;
};

TEST_F(PaneDetailFollowsTest, TheOpenDetailShowsTheNewerCopyTheListBrings) {
  auto songs = std::make_shared<foundation::StreamController<QList<Song>>>();
  struct Case {
    const char* module;
    // Serves the list and the item, builds the pane in a two-pane window and opens the item.
    std::function<QWidget*()> open;
    // The item as the detail shows it.
    std::function<bool(const char* title)> shows;
    // Changes the item on the server (or in the synced copy) and lets the list read it again.
    std::function<void()> change;
    // The reads of the item's own detail so far (none for a detail built from the listed copy).
    std::function<int()> detailReads;
    // Where the detail sits: the pane's slot must stay the item's.
    std::function<QString()> slot;
    // The list's new copy alone makes the detail read (a refresh reads the open item again anyway).
    bool readsOnChangeOnly = true;
    // Whether the open item's row is tinted in the list beside it; absent where the module's own tests
    // cover it.
    std::function<bool()> tinted;
  };
  FormsMasterDetailPane* forms = nullptr;
  IdeasMasterDetailPane* ideas = nullptr;
  CalendarMasterDetailPane* calendar = nullptr;
  SongsMasterDetailPane* songsPane = nullptr;
  SongsMasterDetailPane* onlinePane = nullptr;
  auto notDownloaded = std::make_shared<foundation::StreamController<bool>>();
  const Case cases[] = {
      {"forms",
       [&]() -> QWidget* {
         answer(u"GET /api/v1/forms/available"_s, ok(Json::array({testing::availableJson(3, "Camp")})));
         answer(u"GET /api/v1/forms/3/fill-view"_s,
                ok(testing::fillJson(3, {.title = "Camp", .fields = {testing::formField("name", "text")}})));
         start(signedIn(routerOverride({"/home", "/forms/fill/:formId"})), QSize(1280, 800));
         forms = place(new FormsMasterDetailPane(*container_));
         testing::clickListRow(*window_, u"forms-list"_s, u"available-form-3"_s);
         settle();
         return forms;
       },
       [&](const char* title) { return reads(u"form-fill-3"_s, title); },
       [&] {
         answer(u"GET /api/v1/forms/available"_s, ok(Json::array({testing::availableJson(3, "Camp 2026")})));
         answer(u"GET /api/v1/forms/3/fill-view"_s,
                ok(testing::fillJson(
                    3, {.title = "Camp 2026", .fields = {testing::formField("name", "text")}})));
         container_->invalidate(availableFormsProvider);
       },
       [&] { return hitsOf(u"GET /api/v1/forms/3/fill-view"_s); }, [&] { return forms->paneKey(); }},
      {"the idea board",
       [&]() -> QWidget* {
         answer(u"GET /api/v1/ideas/board/counts"_s,
                ok({{"open", 1}, {"inProgress", 0}, {"released", 0}, {"mine", 0}}));
         answer(u"GET /api/v1/ideas/board"_s, boardPage(boardCardJson("Camp")));
         answer(u"GET /api/v1/ideas/board/4"_s, ok(boardCardJson("Camp")));
         std::vector<foundation::Override> o =
             signedIn(routerOverride({"/idea", "/idea/board/:itemId", "/idea/:ideaId", "/idea/submit"}));
         o.push_back(ideaPaneRoutesProvider.overrideWith([](foundation::Ref& ref) {
           std::vector<PaneRoute> routes;
           appendIdeasBoardItemPaneRoutes(routes, &ref.container());
           return orderIdeasPaneRoutes(routes);
         }));
         start(std::move(o), QSize(1280, 800));
         ideas = place(new IdeasMasterDetailPane(*container_));
         testing::clickListRow(*window_, u"ideas-list"_s, u"board-row-4"_s);
         settle();
         return ideas;
       },
       [&](const char* title) { return reads(u"board-item-detail-4"_s, title); },
       [&] {
         answer(u"GET /api/v1/ideas/board"_s, boardPage(boardCardJson("Camp 2026")));
         answer(u"GET /api/v1/ideas/board/4"_s, ok(boardCardJson("Camp 2026")));
         foundation::spawn(container_->read(boardFeedControllerProvider.notifier())->refresh(), u"[Test]"_s);
       },
       [&] { return hitsOf(u"GET /api/v1/ideas/board/4"_s); }, [&] { return ideas->paneKey(); }},
      {"the calendar",
       [&]() -> QWidget* {
         serveCalendars({{.id = 1, .name = "Worship", .canCreate = true}});
         serveOccurrences(
             {{.id = "a", .calendarId = 1, .eventId = 7, .title = "Camp", .start = "2026-01-01T10:00:00"}});
         answer(u"GET /api/v1/calendar-events/7"_s, ok(calendarEventJson("Camp")));
         startCalendar(
             {}, QSize(1000, 800),
             {routerOverride({"/calendar", "/calendar/events/:eventId", "/calendar/events/create"})});
         calendar = place(new CalendarMasterDetailPane(*container_));
         calendar->applyInputs({.active = true});
         settle();
         click(u"pane-agenda-event-a"_s);
         return calendar;
       },
       [&](const char* title) { return reads(u"calendar-event-a"_s, title); },
       [&] {
         serveOccurrences({{.id = "a",
                            .calendarId = 1,
                            .eventId = 7,
                            .title = "Camp 2026",
                            .start = "2026-01-01T10:00:00"}});
         answer(u"GET /api/v1/calendar-events/7"_s, ok(calendarEventJson("Camp 2026")));
         foundation::spawn(CalendarModuleScreen::refresh(container_.get()), u"[Test]"_s);
       },
       [&] { return hitsOf(u"GET /api/v1/calendar-events/7"_s); }, [&] { return calendar->paneKey(); },
       false},
      {"songs",
       [&]() -> QWidget* {
         std::vector<foundation::Override> o = signedIn(routerOverride({"/home", "/songs", "/songs/detail"}));
         if (!db_) db_ = dbBase_.open();
         o.push_back(appDatabaseProvider.overrideWithValue(db_));
         o.push_back(
             offlineSongsProvider.overrideWith([songs](foundation::Ref&) { return songs->stream(); }));
         start(std::move(o), QSize(1280, 800));
         songsPane = new SongsMasterDetailPane(*container_);
         songsPane->applyInputs({.active = true});
         place(songsPane);
         const Song grace = graceSong("Camp", "{key: G}\n[G]Line one");
         songs->add({grace});
         settle();
         songsPane->select(grace);
         settle();
         return songsPane;
       },
       [&](const char* title) {
         auto* page = find<SongDetailScreen>(u"song-detail"_s);
         return page && page->song().title == QString::fromUtf8(title);
       },
       [&] { songs->add({graceSong("Camp 2026", "{key: G}\n[G]Line one\n[D]Line two")}); }, [] { return 0; },
       [&] { return songsPane->selected() ? songsPane->selected()->title : QString(); }},
      {"songs of the online catalogue",
       [&]() -> QWidget* {
         answer(u"GET /api/v1/songs/catalog-settings"_s,
                ok({{"catalogMode", "ALL"}, {"availableLanguages", Json::array()}}));
         answer(u"GET /api/v1/songs"_s, catalogueRows("Camp"));
         answer(u"GET /api/v1/songs/amazing-grace"_s, ok(catalogueSong("Camp", "{key: G}\n[G]Line one")));
         std::vector<foundation::Override> o = signedIn(routerOverride({"/home", "/songs", "/songs/detail"}));
         for (foundation::Override& search : songsListSearchOverrides()) o.push_back(std::move(search));
         if (!db_) db_ = dbBase_.open();
         o.push_back(appDatabaseProvider.overrideWithValue(db_));
         o.push_back(songsDownloadedProvider.overrideWith(
             [notDownloaded](foundation::Ref&) { return notDownloaded->stream(); }));
         o.push_back(songsSyncProvider.overrideWithValue(std::make_shared<SongsSync>(nullptr)));
         o.push_back(songBodySummarizerProvider.overrideWithValue(SongBodySummarizer(summarizeSongBody)));
         start(std::move(o), QSize(1280, 800));
         onlinePane = new SongsMasterDetailPane(*container_);
         onlinePane->applyInputs({.active = true});
         place(onlinePane);
         notDownloaded->add(false);
         settle();
         testing::settleDatabase(*db_);
         // What a click on the row does: the row's summary is read in full, then opened beside the list.
         const SongsListSongRow* row =
             onlinePane->master()->rows()->songRowOfKey(u"song-row-amazing-grace"_s);
         if (!row) return nullptr;
         onlinePane->master()->openSong(row->song);
         settle();
         // The summary is read on the database's thread, which a loaded machine may keep a while.
         testing::settleDatabase(*db_);
         return onlinePane;
       },
       [&](const char* title) {
         auto* page = find<SongDetailScreen>(u"song-detail"_s);
         return page && page->song().title == QString::fromUtf8(title) && page->song().id == 42;
       },
       [&] {
         answer(u"GET /api/v1/songs"_s, catalogueRows("Camp 2026"));
         answer(u"GET /api/v1/songs/amazing-grace"_s,
                ok(catalogueSong("Camp 2026", "{key: G}\n[G]Line one\n[D]Line two")));
         foundation::spawn(SongsListScreen::refresh(container_.get()), u"[Test]"_s);
       },
       [&] { return hitsOf(u"GET /api/v1/songs/amazing-grace"_s); },
       [&] { return find(u"song-detail-42"_s) ? u"song-detail-42"_s : QString(); }, true,
       [&] {
         SongsCatalogRows* rows = onlinePane->master()->rows();
         const std::optional<int> row = rows->indexOfKey(u"song-row-amazing-grace"_s);
         return row && rows->isSelected(*row);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    ASSERT_TRUE(c.open());
    ASSERT_TRUE(c.shows("Camp"));
    if (c.tinted) {
      EXPECT_TRUE(c.tinted()) << "the open item's row is tinted";
    }
    const QString slot = c.slot();
    const int reads = c.detailReads();
    c.change();
    settle();
    if (db_) testing::settleDatabase(*db_);
    EXPECT_TRUE(c.shows("Camp 2026")) << "the detail still shows the old copy";
    if (c.tinted) {
      EXPECT_TRUE(c.tinted()) << "the newer row is tinted";
    }
    if (c.module != std::string("songs")) {
      EXPECT_EQ(c.slot(), slot) << "the same pane slot";
      EXPECT_EQ(c.detailReads(), reads + 1);
      if (c.readsOnChangeOnly) {
        c.change();  // the same copy again
        settle();
        EXPECT_EQ(c.detailReads(), reads + 1) << "the same copy again reads nothing";
      }
    } else {
      EXPECT_EQ(c.slot(), u"Camp 2026"_s) << "a narrower window's page opens the newer copy";
    }
    stop();
  }
}

}  // namespace
}  // namespace halvoren
