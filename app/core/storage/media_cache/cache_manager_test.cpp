// ctest-label: realtime (the cache answers through the real event loop)
#include "app/core/storage/media_cache/cache_manager.h"

#include "app/core/storage/media_cache/auth_http_file_service.h"
#include "app/core/storage/media_cache/media_cache_test_support.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"
#include "app/core/storage/media_cache/private_cache_directory.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeClock;
using foundation::testing::runAsync;

class CacheManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cache_ = testing::makeTestCacheManager(dir_.path(), files_, clock_, u"halvorenMediaCache"_s, 3);
  }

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
  const QString path =
      runAsync([&]() { return cache_->getSingleFile(u"https://cdn/a.jpg"_s, u"media:1:grid"_s); });
  EXPECT_EQ(readAll(path), u"body of https://cdn/a.jpg"_s);
  EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(dir_.path()).filePath(u"halvorenMediaCache"_s));
  EXPECT_EQ(runAsync([&]() { return cache_->getSingleFile(u"https://cdn/a.jpg"_s, u"media:1:grid"_s); }),
            path);
  EXPECT_EQ(files_->calls.size(), 1) << "the second request came from disk";
}

TEST_F(CacheManagerTest, KeysNeverBecomePathsOutsideTheCacheDirectory) {
  const QString root = QDir(dir_.path()).filePath(u"halvorenMediaCache"_s);
  for (const QString& key :
       {u"../../escape"_s, u"/etc/passwd"_s, u"a/../../b"_s, u"C:\\x"_s, u"song-audio:..%2F"_s}) {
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
  foundation::SharedFuture<CachedFile> second(
      cache_->downloadFile(u"https://cdn/a.jpg"_s, u"media:1:grid"_s));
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

TEST_F(CacheManagerTest, MaxAgeIsClampedSoThatNoLifetimeOverflows) {
  const qint64 year = 365LL * 24 * 3600;
  const struct {
    QString cacheControl;  // empty: no header
    qint64 freshSeconds;
  } cases[] = {
      {QString(), 7LL * 24 * 3600},
      {u"public, max-age=60"_s, 60},
      {u"max-age=31536000"_s, year},
      {u"max-age=31536001"_s, year},
      {u"max-age=9223372036854775"_s, year},
      {u"max-age=9223372036854775807"_s, year},
      {u"max-age=99999999999999999999999"_s, year},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cacheControl.toStdString());
    const QString url = u"https://cdn/"_s + c.cacheControl + u".jpg"_s;
    if (!c.cacheControl.isEmpty()) files_->headersFor[url].set(u"Cache-Control"_s, c.cacheControl);
    const CachedFile file = runAsync([&]() { return cache_->downloadFile(url, url); });
    EXPECT_EQ(file.validTill, clock_->now().addMicroseconds(c.freshSeconds * 1000 * 1000));
  }
}

TEST_F(CacheManagerTest, AbandonedPartFilesGoWhenTheFolderIsFirstUsed) {
  // Left by a download that a crash cut short, and by one that another running instance has under way.
  ASSERT_TRUE(QDir().mkpath(cache_->directory()));
  const QString abandoned = QDir(cache_->directory()).filePath(u"download-old.part"_s);
  const QString running = QDir(cache_->directory()).filePath(u"download-new.part"_s);
  for (const auto& [path, age] : {std::pair<QString, std::chrono::minutes>{abandoned, 2h}, {running, 1min}}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("partial");
    ASSERT_TRUE(f.flush());
    ASSERT_TRUE(
        f.setFileTime(clock_->now().addMicroseconds(-std::chrono::microseconds(age).count()).toQDateTime(),
                      QFileDevice::FileModificationTime));
  }
  runAsync([&]() { return cache_->getSingleFile(u"https://cdn/a.jpg"_s, u"media:1:grid"_s); });
  EXPECT_FALSE(QFile::exists(abandoned));
  EXPECT_TRUE(QFile::exists(running));
}

TEST(MediaDownloadLimitTest, AnOversizedReplyFailsAndLeavesNothingBehind) {
  QTemporaryDir dir;
  auto clock = std::make_shared<FakeClock>();
  auto transport = std::make_shared<foundation::FakeHttpTransport>(*clock);
  auto service = std::make_shared<AuthHttpFileService>(makeMediaFileHttpClient(transport),
                                                       std::make_shared<UnauthenticatedMediaTokenProvider>(),
                                                       MediaAuthHosts{});
  auto cache = testing::makeTestCacheManager(dir.path(), service, clock);
  const QString declared = QString::number(maxMediaDownloadBytes + 1);
  transport->enqueue(foundation::FakeReply::bytes(200, "start of an endless body")
                         .withHeader(u"Content-Length"_s, declared));
  EXPECT_THROW(
      runAsync([&]() { return cache->downloadFile(u"https://any.example/v.mp4"_s, u"media:9:video"_s); }),
      foundation::HttpException);
  EXPECT_TRUE(QDir(cache->directory()).entryList(QDir::Files | QDir::Hidden).isEmpty())
      << "no .part file is left";
  EXPECT_EQ(runAsync([&]() { return cache->getFileFromCache(u"media:9:video"_s); }), std::nullopt);
  EXPECT_GE(maxMediaDownloadBytes, 100LL * 1024 * 1024) << "the largest file the client sends must fit";
}

#ifdef Q_OS_UNIX
mode_t modeOf(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

TEST(PrivateCacheDirectoryTest, OnlyAFolderPrivateToTheUserIsUsed) {
  QTemporaryDir root;
  const uint me = foundation::processUserId();
  const struct {
    const char* name;
    std::function<void(const QString&)> prepare;  // null: the folder does not exist yet
    uint owner;
    bool used;
    mode_t modeAfter;
  } cases[] = {
      {"missing: made private", nullptr, me, true, 0700},
      {"ours and private",
       [](const QString& p) {
         QDir().mkpath(p);
         ::chmod(QFile::encodeName(p), 0700);
       },
       me, true, 0700},
      {"ours, readable by others: narrowed",
       [](const QString& p) {
         QDir().mkpath(p);
         ::chmod(QFile::encodeName(p), 0755);
       },
       me, true, 0700},
      {"writable by others",
       [](const QString& p) {
         QDir().mkpath(p);
         ::chmod(QFile::encodeName(p), 0777);
       },
       me, false, 0777},
      {"writable by the group",
       [](const QString& p) {
         QDir().mkpath(p);
         ::chmod(QFile::encodeName(p), 0770);
       },
       me, false, 0770},
      {"of another owner",
       [](const QString& p) {
         QDir().mkpath(p);
         ::chmod(QFile::encodeName(p), 0700);
       },
       me + 1, false, 0700},
      {"a link to a private folder",
       [&root](const QString& p) {
         const QString target = root.filePath(u"elsewhere"_s);
         QDir().mkpath(target);
         ::chmod(QFile::encodeName(target), 0700);
         QFile::link(target, p);
       },
       me, false, 0777},
      {"a file",
       [](const QString& p) {
         QFile f(p);
         (void)f.open(QIODevice::WriteOnly);
       },
       me, false, 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = root.filePath(u"cache%1/media"_s.arg(++n));
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (c.prepare) c.prepare(path);
    EXPECT_EQ(ensurePrivateDirectory(path, c.owner), c.used);
    if (c.modeAfter != 0) {
      EXPECT_EQ(modeOf(path) & 0777, c.modeAfter);
    }

    const QString chosen = choosePrivateCacheDirectory(path, root.path(), c.owner);
    if (c.used) {
      EXPECT_EQ(chosen, path);
    } else {
      EXPECT_NE(chosen, path) << "a fresh folder instead";
      EXPECT_TRUE(chosen.startsWith(root.path()));
      EXPECT_EQ(modeOf(chosen), 0700u);
    }
  }
}

TEST_F(CacheManagerTest, TheCacheIsReadableByTheUserOnlyAndAnOpenFolderIsNotUsed) {
  const QString path =
      runAsync([&]() { return cache_->getSingleFile(u"https://cdn/a.jpg"_s, u"media:1:grid"_s); });
  EXPECT_EQ(modeOf(cache_->directory()), 0700u);
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_EQ(modeOf(QDir(dir_.path()).filePath(u"halvorenMediaCache.index.journal"_s)), 0600u);

  // A folder that someone else could have filled: nothing is read from it or written into it.
  auto exposed = testing::makeTestCacheManager(dir_.path(), files_, clock_, u"openCache"_s);
  ASSERT_TRUE(QDir().mkpath(exposed->directory()));
  ::chmod(QFile::encodeName(exposed->directory()), 0777);
  EXPECT_THROW(runAsync([&]() { return exposed->getSingleFile(u"https://cdn/b.jpg"_s, u"media:2:grid"_s); }),
               Error);
  EXPECT_TRUE(QDir(exposed->directory()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
#endif

}  // namespace
}  // namespace halvoren
