// ctest-label: realtime (loopback sockets and servers, on real time)
#include "tests/support/backend/map_tile_routes.h"
#include "tests/support/test_backend.h"

#include "app/core/api/api_providers.h"
#include "app/core/config/config_providers.h"
#include "app/core/storage/map_tiles/map_tile_cache.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/qt_http_transport.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace halvoren::testing {
namespace {

using foundation::testing::runTask;

// The client's tile cache, pointed at the local backend the way a local run points it, on the real
// transport.
class MapTileBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.start());
    qputenv("HALVOREN_MAP_TILE_HOST", (backend_.baseUrl() + QStringLiteral("/tiles")).toUtf8());
    auto clock = std::make_shared<foundation::SystemClock>();
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::prod)),
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)),
        mediaCacheBaseDirectoryProvider.overrideWithValue(dir_.path()),
        httpTransportProvider.overrideWithValue(std::static_pointer_cast<foundation::HttpTransport>(
            std::make_shared<foundation::QtHttpTransport>(*clock))),
    });
  }
  void TearDown() override {
    container_.reset();
    qunsetenv("HALVOREN_MAP_TILE_HOST");
  }

  foundation::FakeClock clock_;
  TestBackend backend_{clock_};
  QTemporaryDir dir_;
  std::unique_ptr<foundation::ProviderContainer> container_;
};

TEST_F(MapTileBackendTest, TheMapGetsTheBackendsGeneratedTilesWithItsUserAgent) {
  auto tiles = container_->read(mapTileCacheProvider);
  ASSERT_TRUE(tiles);
  const QImage image = runTask(tiles->load(12, 2476, 1282));
  EXPECT_EQ(image.size(), QSize(256, 256));
  EXPECT_EQ(image, QImage::fromData(MapTileRoutes::tilePng(12, 2476, 1282))) << "the tile of that z/x/y";

  const QList<BackendRequest> seen = backend_.requests();
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen.front().path, QStringLiteral("/tiles/12/2476/1282.png"));
  EXPECT_EQ(seen.front().header("User-Agent"), QByteArray("HalvorenMap (app.halvoren.client)"));
  EXPECT_FALSE(seen.front().header("Authorization").has_value());

  // Served from disk the second time, also by a cache made anew.
  container_->invalidate(mapTileCacheProvider);
  runTask(container_->read(mapTileCacheProvider)->load(12, 2476, 1282));
  EXPECT_EQ(backend_.requests().size(), 1);
}

TEST_F(MapTileBackendTest, ATileOutsideTheWorldIsNotFound) {
  auto tiles = container_->read(mapTileCacheProvider);
  EXPECT_ANY_THROW(runTask(tiles->load(3, 8, 0))) << "zoom 3 has columns 0 .. 7";
  EXPECT_ANY_THROW(runTask(tiles->load(20, 0, 0))) << "the backend has levels 0 .. 19";
}

}  // namespace
}  // namespace halvoren::testing
