// ctest-label: realtime (the local database answers from its own thread)
// The song set screen over a real cache and a scripted server: what shows before the refresh ends, the
// songs' numbers and the viewer's start page, who gets the edit actions, a drop shown at once and taken back
// on a refusal, the share button only with a known workspace, and a set the server no longer has.
#include "app/features/songs/presentation/set_screen/song_set_screen.h"

#include "app/features/songs/presentation/set_screen/song_set_screen_views.h"
#include "app/features/songs/presentation/set_screen/song_set_share.h"

#include "app/features/membership/application/my_workspaces_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/songs/song_sets_dao.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/testing/realtime_screen_fixture_testing.h"

#include "foundation/di/clock_provider.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

Json songItem(qint64 id, int position, bool available = true) {
  return {{"id", id},
          {"position", position},
          {"type", "SONG"},
          {"available", available},
          {"songSlug", "song-" + std::to_string(id)},
          {"songTitle", "Song " + std::to_string(id)},
          {"arrangementKey", "G"}};
}

Json breakItem(qint64 id, int position) {
  return {{"id", id}, {"position", position}, {"type", "BREAK"}, {"available", true}, {"title", "Sermon"}};
}

Json setDetail(Json items, std::optional<bool> canEdit = true, bool mine = true) {
  Json set = {{"id", 12},
              {"title", "Easter"},
              {"serviceDate", "2026-05-12T00:00:00.000Z"},
              {"visibility", mine ? "PERSONAL" : "WORKSPACE"},
              {"itemCount", 3},
              {"mine", mine},
              {"canEdit", canEdit.value_or(false)},
              {"items", std::move(items)},
              {"createdAt", "2026-04-01T09:00:00.000Z"},
              {"updatedAt", "2026-04-01T09:00:00.000Z"}};
  return set;
}

SongSet initialEaster() {
  SongSet set;
  set.id = 12;
  set.title = u"Easter"_s;
  set.serviceDate = foundation::DateTime::utc(2026, 5, 12);
  set.itemCount = 3;
  set.mine = true;
  return set;
}

class SongSetScreenTest : public testing::RealtimeScreenFixture {
 protected:
  void open(std::optional<QString> slug = std::nullopt, bool sharer = true) {
    if (!db_) {
      db_ = dbBase_.open();
    } else {
      // A second opening in one test starts from an empty cache.
      stop();
      SongSetsDao dao(*db_);
      foundation::testing::runAsync([&]() -> QCoro::Task<> { co_await dao.clearAll(); });
    }
    std::vector<foundation::Override> o;
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(appDatabaseProvider.overrideWithValue(db_));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"1"_s)));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(routerOverride({"/home", "/song-sets/play", "/song-sets"}));
    o.push_back(currentWorkspaceSlugProvider.overrideWith([slug](foundation::Ref) -> QCoro::Task<QString> {
      if (!slug) throw std::runtime_error("no slug");
      co_return *slug;
    }));
    if (sharer) {
      o.push_back(songSetChatSharerProvider.overrideWithValue(
          SongSetChatSharer([this](foundation::ProviderContainer*, QPointer<QWidget>, QString title,
                                   QString message) -> QCoro::Task<> {
            shared_.append(title + u'|' + message);
            co_return;
          })));
    }
    start(std::move(o), QSize(420, 900));
  }
  void TearDown() override {
    stop();
    if (db_) testing::settleDatabase(*db_);
  }
  SongSetScreen* show(std::optional<SongSet> initial = std::nullopt, std::function<void()> onBack = {}) {
    return place(new SongSetScreen(*container_, 12, std::move(initial), std::move(onBack)));
  }
  QList<qint64> shownIds(SongSetScreen* screen) {
    QList<qint64> ids;
    for (const SongSetItem& item : screen->shownEntries()) ids.append(item.id);
    return ids;
  }
  bool playEnabled() {
    auto* play = find<PrimaryButton>(u"song-set-play"_s);
    return play && play->isEnabled();
  }

  // The database's directory outlives the screens that use it.
  struct Db : testing::DbTestBase {
    void TestBody() override {}
    std::shared_ptr<AppDatabase> open() { return openDatabase(); }
  } dbBase_;
  std::shared_ptr<AppDatabase> db_;
  QStringList shared_;
};

TEST_F(SongSetScreenTest, AnInitialSetShowsItsHeaderAndAWaitingPlayButtonUntilTheRefreshEnds) {
  open();
  server_.delay = std::chrono::seconds(5);
  server_.answer(u"GET /api/v1/song-sets/12"_s, ok(setDetail(Json::array())));
  SongSetScreen* screen = show(initialEaster());
  EXPECT_EQ(screen->headerTitle(), u"Easter"_s);
  EXPECT_EQ(screen->headerSubtitle(), u"12 May · 3 songs"_s);
  EXPECT_FALSE(playEnabled());
  ASSERT_TRUE(find<KitLabel>(u"song-set-empty"_s));
  EXPECT_EQ(find<KitLabel>(u"song-set-empty"_s)->text(), u" "_s) << "a blank line until the refresh ends";

  clock_.advance(std::chrono::seconds(5));
  ASSERT_TRUE(until([&] { return screen->loaded(); }));
  settle();
  EXPECT_EQ(find<KitLabel>(u"song-set-empty"_s)->text(), u"No songs in this set yet"_s);
}

TEST_F(SongSetScreenTest, SongsAreNumberedAndOpenTheViewerAtTheirPage) {
  open();
  server_.answer(
      u"GET /api/v1/song-sets/12"_s,
      ok(setDetail(Json::array({songItem(1, 1), breakItem(2, 2), songItem(3, 3), songItem(4, 4)}))));
  SongSetScreen* screen = show();
  ASSERT_TRUE(until([&] { return screen->shownEntries().size() == 4; }));
  settle();
  EXPECT_TRUE(playEnabled());
  click(u"song-set-play"_s);
  EXPECT_EQ(topLocation(), u"/song-sets/play?id=12&index=0"_s);
  screen->openViewer(3);
  settle();
  EXPECT_EQ(topLocation(), u"/song-sets/play?id=12&index=2"_s) << "song B comes after the break's page";
}

TEST_F(SongSetScreenTest, EditActionsFollowTheEditFlagElseOwnership) {
  struct Case {
    const char* name;
    std::optional<bool> canEdit;  // none: the cache has only the list's row
    bool mine;
    bool editable;
  };
  const QList<Case> cases{
      {"the server allows it", true, false, true},
      {"the server refuses it", false, true, false},
      {"no flag yet: the user's own set", std::nullopt, true, true},
      {"no flag yet: another user's shared set", std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    if (c.canEdit) {
      server_.answer(u"GET /api/v1/song-sets/12"_s,
                     ok(setDetail(Json::array({songItem(1, 1)}), *c.canEdit, c.mine)));
    } else {
      server_.answer(u"GET /api/v1/song-sets/12"_s, refusal(503, "UNAVAILABLE"));
    }
    SongSet initial = initialEaster();
    initial.mine = c.mine;
    initial.visibility = c.mine ? u"PERSONAL"_s : u"WORKSPACE"_s;
    SongSetScreen* screen = show(initial);
    // A reply reaches the screen through the cache: its entry shows once it is there.
    ASSERT_TRUE(
        until([&] { return screen->loaded() && (!c.canEdit || screen->shownEntries().size() == 1); }));
    settle();
    EXPECT_EQ(screen->editable(), c.editable);
    EXPECT_EQ(find(u"song-set-edit"_s) != nullptr, c.editable);
    EXPECT_EQ(find(u"song-set-add-break"_s) != nullptr, c.editable);
    server_.reset();
    server_.answers.clear();
  }
}

TEST_F(SongSetScreenTest, ADropShowsAtOnceAndARefusalBringsTheOldOrderBackWithAToast) {
  open();
  server_.answer(u"GET /api/v1/song-sets/12"_s,
                 ok(setDetail(Json::array({songItem(10, 1), songItem(11, 2), songItem(12, 3)}))));
  SongSetScreen* screen = show();
  ASSERT_TRUE(until([&] { return screen->shownEntries().size() == 3; }));
  server_.delay = std::chrono::seconds(2);
  server_.answer(u"PUT /api/v1/song-sets/12/items/order"_s, refusal(409, "SONG_SET.ORDER_CONFLICT", "Busy"));
  screen->reorder(2, 0);
  EXPECT_EQ(shownIds(screen), (QList<qint64>{12, 10, 11})) << "before the server answers";
  ASSERT_TRUE(until([&] { return server_.hitsOf(u"PUT /api/v1/song-sets/12/items/order"_s) == 1; }));
  EXPECT_EQ(server_.lastBody(u"PUT /api/v1/song-sets/12/items/order"_s), (Json{{"itemIds", {12, 10, 11}}}));
  clock_.advance(std::chrono::seconds(2));
  ASSERT_TRUE(until([&] { return shownIds(screen) == QList<qint64>{10, 11, 12}; }));
  EXPECT_EQ(shownToast(), u"Busy"_s);
}

TEST_F(SongSetScreenTest, TheShareButtonWaitsForTheWorkspaceSlug) {
  open(std::nullopt);
  server_.answer(u"GET /api/v1/song-sets/12"_s, ok(setDetail(Json::array())));
  show(initialEaster());
  settle();
  EXPECT_EQ(find(u"song-set-share"_s), nullptr);

  open(u"grace"_s);
  server_.answer(u"GET /api/v1/song-sets/12"_s, ok(setDetail(Json::array())));
  show(initialEaster());
  ASSERT_TRUE(until([&] { return find(u"song-set-share"_s) != nullptr; }));
  click(u"song-set-share"_s);
  ASSERT_TRUE(until([&] { return !shared_.isEmpty(); }));
  EXPECT_EQ(
      shared_.value(0),
      u"Where to send it?|Song set “\u2068Easter\u2069” · 12 May\nhttps://halvoren.app/grace/sets/12"_s);
}

TEST_F(SongSetScreenTest, AVanishedSetStaysNotFoundAndAFailureWithoutACacheOffersRetry) {
  open();
  server_.answer(u"GET /api/v1/song-sets/12"_s, refusal(503, "UNAVAILABLE"));
  SongSetScreen* screen = show();
  ASSERT_TRUE(until([&] { return shown(u"song-set-load-error"_s); }));
  EXPECT_EQ(find<KitLabel>(u"song-set-load-error"_s)->text(), u"Couldn't read the sets"_s);

  server_.answer(u"GET /api/v1/song-sets/12"_s, refusal(404, "SONG_SET.NOT_FOUND"));
  click(u"song-set-retry"_s);
  ASSERT_TRUE(until([&] { return screen->notFound(); }));
  settle();
  EXPECT_TRUE(shown(u"song-set-not-found"_s));
}

}  // namespace
}  // namespace halvoren
