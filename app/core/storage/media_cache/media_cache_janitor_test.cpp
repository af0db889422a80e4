// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/media_cache/media_cache_janitor.h"

#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/storage/media_cache/media_cache_keys.h"
#include "app/core/storage/media_cache/media_cache_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <chrono>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeClock;
using foundation::testing::runAsync;
using foundation::testing::spinUntil;

TEST(MediaCacheGroupTest, TheKeysTailDecidesAndSongAudioIsAFile) {
  struct Case {
    QString key;
    std::optional<MediaCacheGroup> group;
  };
  const Case cases[] = {
      {u"media:1:grid"_s, MediaCacheGroup::images},
      {u"media:1:poster"_s, MediaCacheGroup::images},
      {u"media:1:link"_s, MediaCacheGroup::images},
      {u"media:1:voice"_s, MediaCacheGroup::voice},
      {u"media:1:file"_s, MediaCacheGroup::files},
      {u"media:1:video"_s, MediaCacheGroup::video},
      {u"song-audio:amazing-grace:video"_s, MediaCacheGroup::files},
      {u"avatar:user:1:a:96"_s, std::nullopt},
      {u"storage-thumb:5"_s, std::nullopt},
      {u"nocolon"_s, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(mediaCacheGroupOf(c.key), c.group) << c.key.toStdString();
}

class MediaCacheJanitorTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        appDatabaseProvider.overrideWithValue(db_),
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock_)),
        mediaCacheBaseDirectoryProvider.overrideWithValue(base_.path()),
        httpTransportProvider.overrideWithValue(std::static_pointer_cast<foundation::HttpTransport>(
            std::make_shared<foundation::FakeHttpTransport>(*clock_))),
    });
    janitor_ = container_->read(mediaCacheJanitorProvider);
    media_ = container_->read(mediaCacheManagerProvider);
    // Let the budget controller's load settle before anything depends on it.
    auto kv = container_->read(kvDaoProvider);
    runAsync([&]() { return kv->getString(u"probe"_s); });
  }
  void TearDown() override { container_.reset(); }

  void store(const QString& key, qsizetype bytes) {
    runAsync([&]() { return media_->putFile(u"https://cdn/"_s + key, key, QByteArray(bytes, 'x')); });
  }
  bool held(const QString& key) {
    return runAsync([&]() { return media_->getFileFromCache(key); }).has_value();
  }
  void writeAvatarFile(const QString& name, qsizetype bytes) {
    QDir dir(QDir(base_.path()).filePath(avatarCacheName + u"/nested"_s));
    dir.mkpath(u"."_s);
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'a'));
  }

  QTemporaryDir base_;
  std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
  std::shared_ptr<AppDatabase> db_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::shared_ptr<MediaCacheJanitor> janitor_;
  std::shared_ptr<CacheManager> media_;
};

TEST_F(MediaCacheJanitorTest, AnEmptyCacheWithoutAvatarDirectoryIsAllZeros) {
  EXPECT_EQ(runAsync([&]() { return janitor_->breakdown(); }), MediaCacheBreakdown{});
}

TEST_F(MediaCacheJanitorTest, BreakdownCountsGroupsAndTheAvatarDirectory) {
  store(u"media:1:grid"_s, 10);
  store(u"media:1:video"_s, 20);
  store(u"media:2:voice"_s, 30);
  store(u"song-audio:hymn"_s, 40);
  store(u"elsewhere"_s, 1000);
  writeAvatarFile(u"a.bin"_s, 7);
  EXPECT_EQ(runAsync([&]() { return janitor_->breakdown(); }), (MediaCacheBreakdown{10, 20, 30, 40, 7}));
}

TEST_F(MediaCacheJanitorTest, ClearingOneGroupLeavesTheOthers) {
  store(u"media:1:grid"_s, 10);
  store(u"media:1:video"_s, 20);
  store(u"media:2:voice"_s, 30);
  store(u"media:3:file"_s, 40);
  store(u"song-audio:hymn"_s, 50);

  EXPECT_EQ(runAsync([&]() { return janitor_->clear(MediaCacheClearOption::video); }), 20);
  EXPECT_FALSE(held(u"media:1:video"_s));
  for (const QString& key :
       {u"media:1:grid"_s, u"media:2:voice"_s, u"media:3:file"_s, u"song-audio:hymn"_s}) {
    EXPECT_TRUE(held(key)) << key.toStdString();
  }
  EXPECT_EQ(runAsync([&]() { return janitor_->clear(MediaCacheClearOption::files); }), 90);
  EXPECT_FALSE(held(u"song-audio:hymn"_s));
  EXPECT_FALSE(held(u"media:3:file"_s));
  EXPECT_TRUE(held(u"media:1:grid"_s));
}

TEST_F(MediaCacheJanitorTest, ClearAllReportsTheBreakdownAndEmptiesEveryCache) {
  store(u"media:1:grid"_s, 10);
  writeAvatarFile(u"a.bin"_s, 5);
  auto images = container_->read(decodedImageCacheProvider);
  images->put({u"media:1:grid"_s, 0}, QImage(2, 2, QImage::Format_ARGB32));
  EXPECT_EQ(runAsync([&]() { return janitor_->clear(MediaCacheClearOption::all); }), 15);
  EXPECT_FALSE(held(u"media:1:grid"_s));
  EXPECT_EQ(images->count(), 0);
}

TEST_F(MediaCacheJanitorTest, OlderThanWeekClearsByTouchedTime) {
  store(u"media:1:grid"_s, 10);
  clock_->advance(std::chrono::hours(24 * 8));
  store(u"media:2:grid"_s, 20);
  EXPECT_EQ(runAsync([&]() { return janitor_->clear(MediaCacheClearOption::olderThanWeek); }), 10);
  EXPECT_FALSE(held(u"media:1:grid"_s));
  EXPECT_TRUE(held(u"media:2:grid"_s));
}

TEST_F(MediaCacheJanitorTest, TrimAppliesTheByteBudgetOldestFirst) {
  auto budget = container_->read(mediaCacheBudgetControllerProvider.notifier());
  store(u"media:1:grid"_s, 100);
  clock_->advance(1s);
  store(u"media:2:grid"_s, 100);
  clock_->advance(1s);
  store(u"media:3:grid"_s, 100);
  runAsync([&]() { return budget->setMaxBytes(200); });
  ASSERT_TRUE(spinUntil([&] { return !held(u"media:1:grid"_s); }, 5s)) << "the budget change trims by itself";
  EXPECT_TRUE(held(u"media:2:grid"_s));
  EXPECT_TRUE(held(u"media:3:grid"_s));
  EXPECT_EQ(runAsync([&]() { return janitor_->trim(); }), 0) << "nothing more is over the budget";
}

TEST_F(MediaCacheJanitorTest, ShorteningTheTimeToLiveTrimsAtOnce) {
  store(u"media:1:grid"_s, 10);
  clock_->advance(std::chrono::hours(24 * 10));
  store(u"media:2:grid"_s, 10);
  auto budget = container_->read(mediaCacheBudgetControllerProvider.notifier());
  runAsync([&]() { return budget->setTtl(std::chrono::seconds(7 * 86400)); });
  ASSERT_TRUE(spinUntil([&] { return !held(u"media:1:grid"_s); }, 5s));
  EXPECT_TRUE(held(u"media:2:grid"_s));
}

TEST_F(MediaCacheJanitorTest, EmptyingTheFileCachesForTheSessionReset) {
  store(u"media:1:grid"_s, 10);
  auto avatars = container_->read(avatarCacheManagerProvider);
  runAsync([&]() { return avatars->putFile(u"u"_s, u"avatar:user:1:a:96"_s, "a"); });
  runAsync([&]() { return emptyMediaFileCaches(*container_); });
  EXPECT_FALSE(held(u"media:1:grid"_s));
  EXPECT_FALSE(runAsync([&]() { return avatars->getFileFromCache(u"avatar:user:1:a:96"_s); }).has_value());
}

}  // namespace
}  // namespace halvoren
