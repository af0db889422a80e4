// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/notifications/workspace_logo_mirror.h"

#include "app/core/storage/db/db_test_support.h"
#include "app/core/storage/media_cache/media_cache_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/testing/run_async.h"

#include <QtGui/QImage>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runAsync;

const MediaUrlBases kBases{u"https://api.test"_s, u"https://cdn.test"_s};

class WorkspaceLogoMirrorTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    kv_ = std::make_shared<KvDao>(db_, clock_);
    files_ = std::make_shared<testing::FakeFileService>();
    mirror_ = std::make_shared<WorkspaceLogoMirror>(WorkspaceLogoMirror::Dependencies{
        .logoStore = std::make_shared<WorkspaceLogoStore>(kv_),
        .appGroup = std::make_shared<InertAppGroupStore>(),
        .avatarCache = testing::makeTestCacheManager(dir_.filePath(u"cache"_s), files_, clock_),
        .logoDirectory = [d = logoDir()] { return d; },
        .urlBases = [] { return kBases; },
    });
  }

  QString logoDir() const { return dir_.filePath(u"support/push-logos"_s); }
  QString logoFile(qint64 id) const { return logoDir() + u"/ws-%1.png"_s.arg(id); }
  // Serves `color` as the thumbnail of the logo `key`.
  void serve(const QString& key, QColor color) {
    files_->bodyFor.insert(*contactAvatarThumbUrl(key, 96, kBases), testing::jpegOf(color));
  }
  void mirror(QList<WorkspaceLogoSource> list) {
    runAsync([&]() { return mirror_->mirror(list); });
  }
  std::optional<QString> record() {
    return runAsync([&]() { return kv_->getString(u"workspace.logos"_s); });
  }
  QColor pixelOf(qint64 id) { return QImage(logoFile(id)).pixelColor(4, 4); }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<KvDao> kv_;
  std::shared_ptr<testing::FakeFileService> files_;
  std::shared_ptr<WorkspaceLogoMirror> mirror_;
};

TEST_F(WorkspaceLogoMirrorTest, WritesOneFilePerLogoAndRecordsIt) {
  serve(u"ws/5/a.jpg"_s, Qt::red);
  const QList<WorkspaceLogoSource> list = {{5, u"Grace"_s, u"ws/5/a.jpg"_s}, {6, u"Hope"_s, std::nullopt}};
  mirror(list);
  ASSERT_TRUE(QFile::exists(logoFile(5)));
  EXPECT_FALSE(QFile::exists(logoFile(6)));
  EXPECT_EQ(record(), std::optional<QString>(u"{\"5\":\"%1\"}"_s.arg(logoFile(5))));
  EXPECT_TRUE(QImage(logoFile(5)).format() != QImage::Format_Invalid);

  mirror(list);
  EXPECT_EQ(files_->calls.size(), 1) << "a logo is written once per session";
}

TEST_F(WorkspaceLogoMirrorTest, TheFolderAndItsLogosAreTheUsersAlone) {
  serve(u"ws/5/a.jpg"_s, Qt::red);
  mirror({{5, u"Grace"_s, u"ws/5/a.jpg"_s}});
  ASSERT_TRUE(QFile::exists(logoFile(5)));
  // Owner bits 0x7000, group and others 0x0077.
  const int file = int(QFile::permissions(logoFile(5)));
  const int folder = int(QFile::permissions(logoDir()));
  EXPECT_EQ(file & 0x7000, 0x6000) << "read and write for the owner";
  EXPECT_EQ(file & 0x0077, 0) << "nothing for anyone else";
  EXPECT_EQ(folder & 0x7000, 0x7000);
  EXPECT_EQ(folder & 0x0077, 0);
}

// The reset deletes the folder and clears the record when the member signs out; a logo still on its way then
// must not bring either back for the next member.
TEST_F(WorkspaceLogoMirrorTest, ALogoThatArrivesAfterTheSessionEndedIsNeitherWrittenNorRecorded) {
  serve(u"ws/5/a.jpg"_s, Qt::red);
  files_->holdReplies = true;
  bool done = false;
  const QList<WorkspaceLogoSource> list = {{5, u"Grace"_s, u"ws/5/a.jpg"_s}};
  foundation::spawn(
      [mirror = mirror_, list, &done]() -> QCoro::Task<> {
        co_await mirror->mirror(list);
        done = true;
      },
      u"[test]"_s);
  ASSERT_TRUE(
      foundation::testing::spinUntil([&] { return files_->calls.size() == 1; }, std::chrono::seconds(10)))
      << "the logo was never asked for";
  db_->writeGate().advance();
  files_->releaseNext(200);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return done; }, std::chrono::seconds(10)));
  EXPECT_FALSE(QFile::exists(logoFile(5))) << "the ended session's logo was written into the folder";
  EXPECT_EQ(record(), std::nullopt) << "the ended session's logo was recorded again";
}

TEST_F(WorkspaceLogoMirrorTest, TheRecordKeepsWhatItCannotReadAndForgettingNothingWritesNothing) {
  auto store = std::make_shared<WorkspaceLogoStore>(kv_);
  runAsync([&]() { return store->forget(5, store->ticket()); });
  EXPECT_EQ(record(), std::nullopt) << "forgetting an id never recorded writes no row";

  runAsync([&]() { return kv_->setString(u"workspace.logos"_s, u"{\"5\": \"/a.png\", \"6\": 7}"_s); });
  runAsync([&]() { return store->remember(8, u"/c.png"_s, store->ticket()); });
  EXPECT_EQ(record(), std::optional<QString>(u"{\"5\":\"/a.png\",\"8\":\"/c.png\"}"_s))
      << "members that are not text are dropped";

  runAsync([&]() { return kv_->setString(u"workspace.logos"_s, u"{not json"_s); });
  runAsync([&]() { return store->remember(9, u"/d.png"_s, store->ticket()); });
  runAsync([&]() { return store->forget(9, store->ticket()); });
  EXPECT_EQ(record(), std::optional<QString>(u"{not json"_s)) << "an unreadable record is not replaced";
  EXPECT_TRUE(runAsync([&]() { return store->read(); }).isEmpty());
}

TEST_F(WorkspaceLogoMirrorTest, AChangedLogoIsWrittenAgainAndARemovedOneCleanedUp) {
  serve(u"ws/5/a.jpg"_s, Qt::red);
  serve(u"ws/5/b.jpg"_s, Qt::blue);
  mirror({{5, u"Grace"_s, u"ws/5/a.jpg"_s}});
  mirror({{5, u"Grace"_s, u"ws/5/b.jpg"_s}});
  EXPECT_EQ(files_->calls.size(), 2);
  EXPECT_GT(pixelOf(5).blue(), 200);

  mirror({{5, u"Grace"_s, std::nullopt}});
  EXPECT_FALSE(QFile::exists(logoFile(5)));
  EXPECT_EQ(record(), std::optional<QString>(u"{}"_s));
}

TEST_F(WorkspaceLogoMirrorTest, ANewSessionWritesEveryLogoAgain) {
  serve(u"ws/5/a.jpg"_s, Qt::red);
  mirror({{5, u"Grace"_s, u"ws/5/a.jpg"_s}});
  QFile::remove(logoFile(5));  // the session reset deletes the directory
  mirror_->resetSession();
  mirror({{5, u"Grace"_s, u"ws/5/a.jpg"_s}});
  EXPECT_TRUE(QFile::exists(logoFile(5)));
}

TEST_F(WorkspaceLogoMirrorTest, AFailedFetchIsContainedToItsWorkspace) {
  files_->statusFor.insert(*contactAvatarThumbUrl(u"ws/5/a.jpg"_s, 96, kBases), 500);
  serve(u"ws/7/c.jpg"_s, Qt::green);
  mirror({{5, u"Grace"_s, u"ws/5/a.jpg"_s}, {7, u"Faith"_s, u"ws/7/c.jpg"_s}});
  EXPECT_FALSE(QFile::exists(logoFile(5)));
  EXPECT_TRUE(QFile::exists(logoFile(7)));
}

}  // namespace
}  // namespace halvoren
