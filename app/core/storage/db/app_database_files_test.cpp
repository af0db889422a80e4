// ctest-label: realtime (the local database answers from its own thread)
// The local database's files as another local user sees them: the folder and every file of the database are
// the user's alone after a start, whatever the umask, and a folder someone else made is never used.
#include "app/core/storage/db/app_database.h"

#include "app/core/storage/db/boot_recovery.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/files/private_files.h"
#include "foundation/files/private_files_testing.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::testing::modeOf;
using foundation::testing::runAsync;

class AppDatabaseFilesTest : public testing::DbTestBase {
 protected:
  // Modes seen from the worker while a write is under way, when the companions of the file exist.
  QMap<QString, int> modesDuringAWrite(AppDatabase& db, const QString& journalMode) {
    auto write = [file = file(), journalMode](SqlConnection& c) {
      c.select(u"PRAGMA journal_mode = "_s + journalMode);
      QMap<QString, int> modes;
      c.transaction([&] {
        c.execute(u"INSERT INTO app_kv (key, value, updated_at) VALUES ('k', 'v', 1)"_s);
        for (const QString& suffix : {u""_s, u"-journal"_s, u"-wal"_s, u"-shm"_s}) {
          if (QFileInfo::exists(file + suffix)) modes.insert(suffix, modeOf(file + suffix));
        }
      });
      return modes;
    };
    return runAsync([&]() -> QCoro::Task<QMap<QString, int>> { co_return co_await db.run(write); });
  }

  foundation::testing::ScopedUmask umask_{022};
};

TEST_F(AppDatabaseFilesTest, AStartLeavesTheFolderAndEveryDatabaseFileToTheUser) {
  struct Case {
    QString journalMode;
    QMap<QString, int> modes;
  };
  const Case cases[] = {
      {u"DELETE"_s, {{u""_s, 0600}, {u"-journal"_s, 0600}}},
      {u"WAL"_s, {{u""_s, 0600}, {u"-wal"_s, 0600}, {u"-shm"_s, 0600}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.journalMode.toStdString());
    auto db = openDatabase();
    EXPECT_EQ(modeOf(directory()), 0700);
    EXPECT_EQ(modesDuringAWrite(*db, c.journalMode), c.modes);
    closeDatabase(db);
    QFile::remove(file());
  }
}

TEST_F(AppDatabaseFilesTest, FilesLeftOpenToOthersByAnEarlierRunAreNarrowedAtTheNextStart) {
  closeDatabase(openDatabase());
  const QByteArray folder = QFile::encodeName(directory());
  ::chmod(folder.constData(), 0755);
  for (const QString& suffix : {u""_s, u"-journal"_s}) {
    QFile(file() + suffix).open(QIODevice::Append);
    ::chmod(QFile::encodeName(file() + suffix).constData(), 0644);
  }
  auto db = openDatabase();
  EXPECT_EQ(modeOf(directory()), 0700);
  EXPECT_EQ(modeOf(file()), 0600);
  // The open's own write folds a stale journal away: narrowed, or gone, it is never left open to others.
  const int journal = modeOf(file() + u"-journal"_s);
  EXPECT_TRUE(journal == 0600 || journal == -1) << "the journal was left with mode " << std::oct << journal;
}

TEST_F(AppDatabaseFilesTest, AFolderOfAnotherUserIsNotUsed) {
  QDir().mkpath(directory());
  ::chmod(QFile::encodeName(directory()).constData(), 0755);
  AppDatabaseOptions opts = options();
  opts.folderOwner = foundation::processUserId() + 1;
  auto db = AppDatabase::atFile(opts);
  EXPECT_THROW(runAsync([&]() -> QCoro::Task<> { co_await db->run([](SqlConnection&) {}); }), Error);
  EXPECT_FALSE(QFileInfo::exists(file()));
  EXPECT_EQ(modeOf(directory()), 0755);
}

TEST_F(AppDatabaseFilesTest, AMovedAsideCopyIsTheUsersAlone) {
  QDir().mkpath(directory());
  for (const QString& suffix : {u""_s, u"-journal"_s}) {
    QFile(file() + suffix).open(QIODevice::WriteOnly);
    ::chmod(QFile::encodeName(file() + suffix).constData(), 0644);
  }
  quarantineDatabaseFile(file(), 42);
  EXPECT_EQ(modeOf(file() + u".corrupt-42"_s), 0600);
  EXPECT_EQ(modeOf(file() + u".corrupt-42-journal"_s), 0600);
}

}  // namespace
}  // namespace halvoren
