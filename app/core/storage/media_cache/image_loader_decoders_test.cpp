// ctest-label: realtime (the pictures are decoded on a worker thread)
// An image loader with a pool of decoders: the picture is decoded on a worker and comes back capped as on the
// UI thread; an undecodable file still fails.
#include "app/core/storage/media_cache/image_loader.h"

#include "app/core/storage/media_cache/media_cache_test_support.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/worker_pool.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runAsync;

TEST(ImageLoaderDecodersTest, APoolDecodesOnAWorkerWithTheSameCapAndFailure) {
  QTemporaryDir dir;
  auto clock = std::make_shared<foundation::FakeClock>();
  auto files = std::make_shared<testing::FakeFileService>();
  std::shared_ptr<CacheManager> cache = testing::makeTestCacheManager(dir.path(), files, clock);
  auto transport = std::make_shared<foundation::FakeHttpTransport>(*clock);
  auto loader =
      std::make_shared<ImageLoader>(std::make_shared<DecodedImageCache>(), makeMediaFileHttpClient(transport),
                                    std::make_shared<foundation::WorkerPool>(1));
  QImage picture(1600, 900, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  files->bodyFor.insert(u"https://api/original"_s, bytes);
  files->bodyFor.insert(u"https://api/broken"_s, "garbage");
  const auto source = mediaCacheImage(u"https://api/original"_s, u"event:1:2:a.jpg:original"_s, cache);
  EXPECT_EQ(runAsync([&]() { return loader->load(source, 800); }).size(), QSize(800, 450));
  EXPECT_TRUE(loader->cached(source, 800).has_value());
  EXPECT_THROW(
      runAsync([&]() { return loader->load(mediaCacheImage(u"https://api/broken"_s, u"k"_s, cache)); }),
      ImageLoadError);
}

}  // namespace
}  // namespace halvoren
