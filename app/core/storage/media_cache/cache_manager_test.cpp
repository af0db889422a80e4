#include "app/core/storage/media_cache/cache_manager.h"

#include "app/core/storage/media_cache/media_cache_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeClock;
using foundation::testing::runAsync;

class CacheManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { cache_ = testing::makeTestCacheManager(dir_.path(), files_, clock_, u"halvorenMediaCache"_s, 3); }

  QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  std::optional<CachedFile> held(const QString& key) {
    return runAsync([&]() { return cache_->getFileFromCache(key); });
  }

  QTemporaryDir dir_;
  std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
  std::shared_ptr<testing::FakeFileService> files_ = std::make_shared<testing::FakeFileService>();
  std::shared_ptr<CacheManager> cache_;
};

TEST_F(CacheManagerTest, ADownloadIsServedFromDiskAfterwards) {
  const QString path = runAsync([&]() { return cache_->getSingleFile(u"https://cdn/a.jpg"_s, u"media:1:grid"_s); });
  EXPECT_EQ(readAll(path), u"body of https://cdn/a.jpg"_s);
  EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(dir_.path()).filePath(u"halvorenMediaCache"_s));
  EXPECT_EQ(runAsync([&]() { return cache_->getSingleFile(u"https://cdn/a.jpg"_s, u"media:1:grid"_s); }), path);
  EXPECT_EQ(files_->calls.size(), 1) << "the second request came from disk";
}

TEST_F(CacheManagerTest, KeysNeverBecomePathsOutsideTheCacheDirectory) {
  const QString root = QDir(dir_.path()).filePath(u"halvorenMediaCache"_s);
  for (const QString& key : {u"../../escape"_s, u"/etc/passwd"_s, u"a/../../b"_s, u"C:\\x"_s, u"song-audio:..%2F"_s}) {
    SCOPED_TRACE(key.toStdString());
    const QString path = runAsync([&]() { return cache_->getSingleFile(u"https://cdn/f.mp3"_s, key); });
    EXPECT_EQ(QFileInfo(path).absolutePath(), root);
    EXPECT_FALSE(QFileInfo(path).fileName().contains(u".."_s));
  }
}

TEST_F(CacheManagerTest, ATamperedIndexPathIsNeverServedOrDeleted) {
  // An index row pointing outside the directory (written by something else) must not reach that file.
  QFile outside(QDir(dir_.path()).filePath(u"outside.txt"_s));
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  outside.write("keep me");
  outside.close();
  auto index = cache_->config().index;
  runAsync([&]() {
    return index->insert(CacheEntry{.url = u"u"_s, .key = u"k"_s, .relativePath = u"../outside.txt"_s});
  });
  EXPECT_EQ(held(u"k"_s), std::nullopt);
  runAsync([&]() { return cache_->emptyCache(); });
  EXPECT_TRUE(QFile::exists(outside.fileName()));
}

TEST_F(CacheManagerTest, AFailedStatusStoresNothing) {
  files_->statusFor.insert(u"https://cdn/missing.jpg"_s, 404);
  try {
    runAsync([&]() { return cache_->downloadFile(u"https://cdn/missing.jpg"_s, u"media:2:grid"_s); });
    FAIL() << "a 404 was stored";
  } catch (const CacheDownloadError& e) {
    EXPECT_EQ(e.statusCode(), 404);
  }
  EXPECT_EQ(held(u"media:2:grid"_s), std::nullopt);
  EXPECT_TRUE(QDir(cache_->directory()).entryList(QDir::Files).isEmpty()) << "no partial file is left";
}

TEST_F(CacheManagerTest, DownloadsOfOneKeyAtTheSameTimeShareOneFetch) {
  files_->holdReplies = true;
  foundation::SharedFuture<CachedFile> first(cache_->downloadFile(u"https://cdn/a.jpg"_s, u"media:1:grid"_s));
  foundation::SharedFuture<CachedFile> second(cache_->downloadFile(u"https://cdn/a.jpg"_s, u"media:1:grid"_s));
  clock_->flushMicrotasks();
  EXPECT_EQ(files_->calls.size(), 1);
  files_->releaseNext();
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return first.isReady() && second.isReady(); }, 5s));
  EXPECT_EQ(first.result().path, second.result().path);
}

TEST_F(CacheManagerTest, RemoveAndEmptyDeleteFilesAndEntries) {
  const QString a = runAsync([&]() { return cache_->getSingleFile(u"https://cdn/a"_s, u"a"_s); });
  const QString b = runAsync([&]() { return cache_->getSingleFile(u"https://cdn/b"_s, u"b"_s); });
  runAsync([&]() { return cache_->removeFile(u"a"_s); });
  EXPECT_FALSE(QFile::exists(a));
  EXPECT_EQ(held(u"a"_s), std::nullopt);
  EXPECT_TRUE(held(u"b"_s).has_value());
  runAsync([&]() { return cache_->emptyCache(); });
  EXPECT_FALSE(QFile::exists(b));
  EXPECT_EQ(held(u"b"_s), std::nullopt);
}

TEST_F(CacheManagerTest, ItsOwnCleanupKeepsTheNewestWithinTheObjectLimit) {
  for (int i = 0; i < 4; ++i) {
    runAsync([&]() { return cache_->getSingleFile(u"https://cdn/%1"_s.arg(i), u"k%1"_s.arg(i)); });
    clock_->advance(61s);  // each store may start one cleanup a minute
  }
  runAsync([&]() { return cache_->cleanup(); });
  EXPECT_EQ(held(u"k0"_s), std::nullopt);
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(held(u"k%1"_s.arg(i)).has_value()) << i;
}

}  // namespace
}  // namespace halvoren
