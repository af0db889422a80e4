// ctest-label: realtime (the cache the client builds reads its index and decodes tiles on worker threads)
#include "app/core/storage/map_tiles/map_tile_cache.h"

#include "app/core/config/config_providers.h"
#include "app/core/storage/media_cache/cache_manager.h"
#include "app/core/storage/media_cache/decoded_image_cache.h"
#include "app/core/storage/media_cache/image_loader.h"
#include "app/core/storage/media_cache/media_cache_test_support.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"

#include "foundation/async/clock.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace std::chrono_literals;
using foundation::FakeClock;
using foundation::testing::runAsync;

QByteArray pngOf(QColor color, int side = 256) {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

const MapTileSource kSource{QStringLiteral("https://tiles.example.org/{z}/{x}/{y}.png"),
                            QStringLiteral("HalvorenMap (test.app)")};

// The byte budget: a tile cache over a scripted file service in a temporary folder.
class MapTileCacheBudgetTest : public ::testing::Test {
 protected:
  MapTileCacheBudgetTest() {
    files_ = std::make_shared<testing::FakeFileService>();
    manager_ = testing::makeTestCacheManager(dir_.path(), files_, clock_, QStringLiteral("tiles"), 1000);
  }
  std::shared_ptr<MapTileCache> cacheWithBudget(qint64 bytes) {
    auto images = std::make_shared<ImageLoader>(std::make_shared<DecodedImageCache>(), nullptr);
    return std::make_shared<MapTileCache>(manager_, images, kSource, bytes, clock_);
  }
  void serve(int z, int x, int y, QColor color) {
    files_->bodyFor.insert(kSource.tileUrl(z, x, y), pngOf(color));
  }
  bool onDisk(const MapTileCache& cache, int z, int x, int y) {
    return runAsync(*clock_, [&] { return manager_->getFileFromCache(cache.keyOf(z, x, y)); }).has_value();
  }

  std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
  QTemporaryDir dir_;
  std::shared_ptr<testing::FakeFileService> files_;
  std::shared_ptr<CacheManager> manager_;
};

TEST_F(MapTileCacheBudgetTest, DropsTheOldestTilesUntilTheRestFitTheBudget) {
  const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
  for (int i = 0; i < 4; ++i) serve(5, i, 7, colors[i]);
  const qint64 tileBytes = pngOf(Qt::red).size();
  // Room for two and a half tiles: the two newest stay.
  auto cache = cacheWithBudget(tileBytes * 5 / 2);
  for (int i = 0; i < 4; ++i) {
    const QImage image = runAsync(*clock_, [&] { return cache->load(5, i, 7); });
    EXPECT_EQ(image.pixelColor(10, 10), colors[i]) << i;
    clock_->advance(1min);
  }
  const qint64 left = runAsync(*clock_, [&] { return cache->trim(); });
  EXPECT_LE(left, cache->maxBytes());
  EXPECT_FALSE(onDisk(*cache, 5, 0, 7)) << "the oldest goes first";
  EXPECT_FALSE(onDisk(*cache, 5, 1, 7));
  EXPECT_TRUE(onDisk(*cache, 5, 2, 7));
  EXPECT_TRUE(onDisk(*cache, 5, 3, 7));
  EXPECT_FALSE(cache->cached(5, 0, 7).has_value()) << "and its decoded image with it";
  EXPECT_TRUE(cache->cached(5, 3, 7).has_value());

  // Within the budget nothing more goes.
  EXPECT_EQ(runAsync(*clock_, [&] { return cache->trim(); }), left);
  EXPECT_TRUE(onDisk(*cache, 5, 2, 7));
}

TEST_F(MapTileCacheBudgetTest, TrimsOnItsOwnAfterABurstOfDownloads) {
  for (int i = 0; i < 6; ++i) serve(9, i, 3, QColor(10 * i, 40, 90));
  auto cache = cacheWithBudget(pngOf(QColor(0, 40, 90)).size() * 2);
  for (int i = 0; i < 6; ++i) {
    runAsync(*clock_, [&] { return cache->load(9, i, 3); });
    clock_->advance(100ms);
  }
  EXPECT_TRUE(onDisk(*cache, 9, 0, 3)) << "no trim in the middle of the burst";
  clock_->advance(3s);
  clock_->flushMicrotasks();
  EXPECT_FALSE(onDisk(*cache, 9, 0, 3));
  EXPECT_TRUE(onDisk(*cache, 9, 5, 3));
}

TEST_F(MapTileCacheBudgetTest, ATileIsFetchedOnceAndAFailureReachesTheCaller) {
  serve(3, 1, 2, Qt::darkCyan);
  auto cache = cacheWithBudget(1 << 20);
  runAsync(*clock_, [&] { return cache->load(3, 1, 2); });
  cache = cacheWithBudget(1 << 20);  // a new run: nothing decoded in memory, the file on disk
  runAsync(*clock_, [&] { return cache->load(3, 1, 2); });
  EXPECT_EQ(files_->calls.size(), 1);

  files_->statusFor.insert(kSource.tileUrl(3, 0, 0), 503);
  EXPECT_ANY_THROW(runAsync(*clock_, [&] { return cache->load(3, 0, 0); }));
  files_->bodyFor.insert(kSource.tileUrl(3, 0, 1), QByteArray("not an image"));
  EXPECT_ANY_THROW(runAsync(*clock_, [&] { return cache->load(3, 0, 1); }));
}

// The cache the client builds: what goes out on the wire.
TEST(MapTileCacheProviderTest, TileRequestsCarryTheUserAgentAndNoToken) {
  QTemporaryDir dir;
  auto clock = std::make_shared<foundation::SystemClock>();
  auto transport = std::make_shared<foundation::FakeHttpTransport>(*clock);
  transport->setResponder([](const foundation::TransportRequest&) {
    return foundation::FakeReply::bytes(200, pngOf(Qt::white))
        .withHeader(QStringLiteral("Content-Type"), QStringLiteral("image/png"));
  });
  foundation::ProviderContainer container({
      appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::prod)),
      foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)),
      mediaCacheBaseDirectoryProvider.overrideWithValue(dir.path()),
      httpTransportProvider.overrideWithValue(std::static_pointer_cast<foundation::HttpTransport>(transport)),
  });
  auto cache = container.read(mapTileCacheProvider);
  ASSERT_TRUE(cache);
  const QImage image = runAsync([&] { return cache->load(10, 619, 320); });
  EXPECT_FALSE(image.isNull());

  ASSERT_EQ(transport->requests().size(), 1);
  const foundation::TransportRequest& sent = transport->requests().front();
  EXPECT_EQ(sent.url, QUrl(QStringLiteral("https://tile.openstreetmap.org/10/619/320.png")));
  EXPECT_EQ(sent.headers.value(QStringLiteral("User-Agent")),
            QStringLiteral("HalvorenMap (app.halvoren.client)"));
  EXPECT_FALSE(sent.headers.value(QStringLiteral("Authorization")).has_value());
}

}  // namespace
}  // namespace halvoren
