// The songs wiring: the songs locations and their extra type in the app's registry, "/songs/detail" opening a
// song's page only for a song, a song hit of the search fetched with its chord sheet before it opens, and the
// songs tab in the home shell's panes.
#include "app/main/songs_wiring.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/search/presentation/open_search_hit.h"
#include "app/core/search/sources/gateway_search_source.h"
#include "app/core/session/session_reset_registry.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/home/application/home_pane_registry.h"
#include "app/features/songs/presentation/detail/song_detail_screen.h"
#include "app/features/songs/presentation/detail/songs_detail_screens.h"
#include "app/features/songs/presentation/list/songs_list_filters.h"
#include "app/main/app_screen_catalog.h"

#include "foundation/di/clock_provider.h"
#include "foundation/router/route_resolver.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class SongsWiringTest : public testing::ScreenFixture {
 protected:
  void startWired() {
    std::vector<foundation::Override> o = songsOverrides();
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"12"_s)));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    start(std::move(o));
  }
};

TEST_F(SongsWiringTest, TheSongPageOpensOnlyForASong) {
  startWired();
  const auto registry = buildAppScreenRegistry();
  EXPECT_TRUE(registry->hasScreen(u"/songs"_s));
  EXPECT_TRUE(registry->hasScreen(u"/songs/detail"_s));
  const std::vector<foundation::Route> table = appRouteTable(*container_, registry);

  Song song;
  song.slug = u"amazing-grace"_s;
  song.title = u"Amazing Grace"_s;
  song.body = u"[G]Amazing"_s;
  struct Case {
    const char* name;
    std::any extra;
    QString location;
    bool songPage;
  };
  const std::vector<Case> cases = {
      {"a song", songRouteExtra(song), u"/songs/detail"_s, true},
      {"no extra", {}, u"/home"_s, false},
      {"a search hit's row, not a song", std::any(SearchRemoteSongExtra{u"amazing-grace"_s, u"A"_s, {}}),
       u"/home"_s, false},
      {"a song by value, not as the route passes it", std::any(song), u"/home"_s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = foundation::resolveRoute(table, {}, u"/songs/detail"_s, c.extra);
    ASSERT_EQ(r.outcome, foundation::RouteResolution::Outcome::matched);
    EXPECT_EQ(r.location, c.location);
    if (!c.songPage) continue;
    std::unique_ptr<QWidget> screen(r.route()->builder(r.state));
    ASSERT_TRUE(screen);
    auto* page = qobject_cast<SongDetailScreen*>(screen.get());
    if (!page) page = screen->findChild<SongDetailScreen*>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->song().title, u"Amazing Grace"_s);
  }
}

// Without the resolver a song hit would open with its search row as the extra, which "/songs/detail" refuses.
TEST_F(SongsWiringTest, TheSearchFetchesASongHitThroughTheSongsResolver) {
  startWired();
  EXPECT_TRUE(container_->read(searchSongResolverProvider)) << "the songs feature installs the resolver";
  foundation::ProviderContainer bare;
  EXPECT_FALSE(bare.read(searchSongResolverProvider)) << "none without the songs wiring";
}

TEST(SongsWiringResetTest, TheNextUserStartsWithTheListFiltersAtTheirDefaults) {
  SessionResetRegistry registry;
  registerSongsResetSteps(registry);
  foundation::ProviderContainer container;
  container.read(songsThemesFilterProvider.notifier())->toggle(u"Advent"_s);
  container.read(songsWithChordsFilterProvider.notifier())->toggle();
  ASSERT_FALSE(container.read(songsThemesFilterProvider).isEmpty());
  for (const auto& entry : registry.plan()) foundation::testing::runTask(entry.action(container));
  EXPECT_TRUE(container.read(songsThemesFilterProvider).isEmpty()) << "the previous user's themes";
  EXPECT_FALSE(container.read(songsWithChordsFilterProvider));
}

TEST(SongsWiringPanesTest, TheSongsModuleHasItsPane) {
  HomePaneRegistry registry;
  EXPECT_EQ(registry.factory(HomePaneKey::ofModule(ModuleId::worship)), nullptr);
  registerSongsHomePanes(registry);
  EXPECT_NE(registry.factory(HomePaneKey::ofModule(ModuleId::worship)), nullptr);
}

}  // namespace
}  // namespace halvoren
