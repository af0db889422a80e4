#include "app/core/storage/media_cache/image_loader.h"

#include "app/core/storage/media_cache/media_cache_eviction.h"
#include "app/core/storage/media_cache/media_cache_keys.h"
#include "app/core/storage/media_cache/media_cache_test_support.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::FakeClock;
using foundation::FakeHttpTransport;
using foundation::FakeReply;
using foundation::testing::runAsync;

QByteArray png(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

TEST(ImageLoaderDecodeTest, TheLongerSideIsCappedAndNeverScaledUp) {
  struct Case {
    QSize natural;
    int maxSide;
    QSize expected;
  };
  const Case cases[] = {
      {{2000, 1000}, 512, {512, 256}},
      {{600, 1200}, 300, {150, 300}},
      {{100, 50}, 512, {100, 50}},
      {{800, 400}, 0, {800, 400}},
  };
  for (const Case& c : cases) {
    const QImage image = ImageLoader::decode(png(c.natural.width(), c.natural.height()), c.maxSide);
    EXPECT_EQ(image.size(), c.expected)
        << c.natural.width() << "x" << c.natural.height() << " cap " << c.maxSide;
  }
  EXPECT_TRUE(ImageLoader::decode("not an image", 64).isNull());
}

class ImageLoaderTest : public ::testing::Test {
 protected:
  QTemporaryDir dir_;
  std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
  std::shared_ptr<testing::FakeFileService> files_ = std::make_shared<testing::FakeFileService>();
  std::shared_ptr<CacheManager> cache_ = testing::makeTestCacheManager(dir_.path(), files_, clock_);
  std::shared_ptr<FakeHttpTransport> transport_ = std::make_shared<FakeHttpTransport>(*clock_);
  std::shared_ptr<DecodedImageCache> images_ = std::make_shared<DecodedImageCache>();
  std::shared_ptr<ImageLoader> loader_ =
      std::make_shared<ImageLoader>(images_, makeMediaFileHttpClient(transport_));
};

TEST_F(ImageLoaderTest, ACachedSourceIsFetchedOnceAndDecodedPerCap) {
  files_->bodyFor.insert(u"https://api/avatar"_s, png(400, 400));
  const auto source = mediaCacheImage(u"https://api/avatar"_s, u"avatar:user:1:a:96"_s, cache_);
  EXPECT_EQ(runAsync([&]() { return loader_->load(source, 96); }).size(), QSize(96, 96));
  EXPECT_EQ(runAsync([&]() { return loader_->load(source, 200); }).size(), QSize(200, 200));
  EXPECT_EQ(files_->calls.size(), 1);
  ASSERT_TRUE(loader_->cached(source, 96).has_value());
  EXPECT_EQ(images_->count(), 2);
}

TEST_F(ImageLoaderTest, WithoutKeyOrManagerItIsAPlainNetworkImageWithoutToken) {
  transport_->enqueue(FakeReply::bytes(200, png(10, 10)));
  const auto source = mediaCacheImage(u"https://cdn.test/showcase/a.png"_s, u"key"_s, nullptr);
  EXPECT_FALSE(source.usesCache());
  EXPECT_EQ(runAsync([&]() { return loader_->load(source); }).size(), QSize(10, 10));
  ASSERT_EQ(transport_->requests().size(), 1);
  EXPECT_EQ(transport_->requests().at(0).headers.value(u"Authorization"_s), std::nullopt);
  EXPECT_TRUE(files_->calls.isEmpty());
}

TEST_F(ImageLoaderTest, AnUndecodableFileFails) {
  files_->bodyFor.insert(u"https://api/broken"_s, "garbage");
  EXPECT_THROW(
      runAsync([&]() { return loader_->load(mediaCacheImage(u"https://api/broken"_s, u"k"_s, cache_)); }),
      ImageLoadError);
}

TEST_F(ImageLoaderTest, EvictingALargeKeyDropsItsResizedRenditionsAndTheFile) {
  const QString large = mediaCacheKey(42, MediaCacheVariant::large);
  const QString full = mediaCacheKey(42, MediaCacheVariant::full);
  const QImage pixel(1, 1, QImage::Format_ARGB32);
  for (const QString& key : {large, full}) {
    images_->put({key, 0}, pixel);
    for (int side : kLargeImageDecodeSides) images_->put({key, side}, pixel);
  }
  runAsync([&]() { return cache_->putFile(u"https://cdn/l"_s, large, "x"); });

  runAsync([&]() { return evictCacheEntry(cache_, images_, large); });
  EXPECT_EQ(runAsync([&]() { return cache_->getFileFromCache(large); }), std::nullopt);
  EXPECT_EQ(images_->count(), 6) << "only the large key's six renditions go";

  runAsync([&]() { return evictCacheEntry(cache_, images_, full); });
  EXPECT_EQ(images_->count(), 5) << "a full key drops only its own decoded image";
  EXPECT_FALSE(images_->get({full, 0}).has_value());
}

TEST_F(ImageLoaderTest, EvictMediaCacheWalksEveryVariantAndTheStorageThumbnail) {
  auto thumbs = testing::makeTestCacheManager(dir_.path(), files_, clock_, u"thumbs"_s);
  runAsync([&]() { return cache_->putFile(u"u"_s, mediaCacheKey(7, MediaCacheVariant::video), "v"); });
  runAsync([&]() { return cache_->putFile(u"u"_s, mediaCacheKey(8, MediaCacheVariant::grid), "g"); });
  runAsync([&]() { return thumbs->putFile(u"u"_s, storageThumbCacheKey(u"7"_s), "t"); });

  runAsync([&]() {
    return evictMediaCache(
        cache_, {7}, [thumbs] { return thumbs; }, images_);
  });
  EXPECT_EQ(runAsync([&]() { return cache_->getFileFromCache(mediaCacheKey(7, MediaCacheVariant::video)); }),
            std::nullopt);
  EXPECT_EQ(runAsync([&]() { return thumbs->getFileFromCache(storageThumbCacheKey(u"7"_s)); }), std::nullopt);
  EXPECT_TRUE(runAsync([&]() {
                return cache_->getFileFromCache(mediaCacheKey(8, MediaCacheVariant::grid));
              }).has_value());

  // A storage-thumbnail reader that throws and a missing image cache are no reason to fail.
  runAsync([&]() {
    return evictMediaCache(
        cache_, {8}, []() -> std::shared_ptr<CacheManager> { throw Error(u"gone"_s); }, nullptr);
  });
  EXPECT_EQ(runAsync([&]() { return cache_->getFileFromCache(mediaCacheKey(8, MediaCacheVariant::grid)); }),
            std::nullopt);
}

TEST(MediaCacheKeysTest, KeysNameUploadAndVariant) {
  EXPECT_EQ(mediaCacheKey(42, MediaCacheVariant::preview), u"media:42:preview"_s);
  EXPECT_EQ(mediaCacheKeyFor(std::nullopt, MediaCacheVariant::grid), std::nullopt);
  EXPECT_EQ(mediaCacheKeyFor(42, MediaCacheVariant::video), mediaCacheKey(42, MediaCacheVariant::video));
  EXPECT_EQ(storageThumbCacheKey(u"f-9"_s), u"storage-thumb:f-9"_s);
  QStringList names;
  for (auto v : allMediaCacheVariants()) names << mediaCacheVariantName(v);
  EXPECT_EQ(names.join(u","_s), u"grid,tile,preview,large,full,link,voice,poster,file,video"_s);
}

}  // namespace
}  // namespace halvoren
