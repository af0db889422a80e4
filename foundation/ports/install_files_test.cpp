#ifndef _WIN32

#include "foundation/ports/install_files.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cerrno>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace halvoren::foundation {
namespace {

unsigned modeOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  return static_cast<unsigned>(info.st_mode) & 07777u;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A staging file is the owner's alone from its first byte, whatever was there before and whatever the umask.
TEST(PosixInstallFilesTest, AStagingFileIsOwnerOnlyAndReplacesItsTargetInOneStep) {
  QTemporaryDir dir;
  PosixInstallFiles files;
  const QString staging = dir.filePath(u".staging.tmp"_s);
  const QString target = dir.filePath(u"target"_s);
  {
    QFile left(staging);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("left by an earlier attempt");
  }
  ASSERT_EQ(::chmod(QFile::encodeName(staging).constData(), 0777), 0);
  const mode_t umask = ::umask(0);
  InstallFiles::Created created = files.createPrivate(staging);
  ::umask(umask);
  ASSERT_TRUE(created.file) << created.error.toStdString();
  EXPECT_EQ(modeOf(staging), 0600u);
  created.file->write("new");
  created.file->close();

  {
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
  EXPECT_EQ(files.permissions(target), std::optional<unsigned>(0640u));
  files.setPermissions(staging, 0751);
  EXPECT_EQ(modeOf(staging), 0751u);
  files.renameOver(staging, target);
  QFile now(target);
  ASSERT_TRUE(now.open(QIODevice::ReadOnly));
  EXPECT_EQ(now.readAll(), "new");
  EXPECT_FALSE(QFile::exists(staging));
  EXPECT_EQ(modeOf(target), 0751u);
}

// A link planted under the staging file's name (by another user of a shared folder) is never written through:
// the download would otherwise land in whatever file the link names.
TEST(PosixInstallFilesTest, AStagingFileIsNeverOpenedThroughALink) {
  QTemporaryDir dir;
  QTemporaryDir elsewhere;
  PosixInstallFiles files;
  const QString victim = elsewhere.filePath(u"victim"_s);
  writeFile(victim, "not the updater's");
  const QString staging = dir.filePath(u".staging.tmp"_s);
  ASSERT_TRUE(QFile::link(victim, staging));
  const InstallFiles::Created created = files.createPrivate(staging);
  EXPECT_FALSE(created.file) << "the staging file was opened through a link";
  EXPECT_EQ(created.systemError, ELOOP);
  EXPECT_EQ(contentOf(victim), "not the updater's") << "the file the link names was truncated";
}

// The old file keeps a second name while the new one takes its place, and both reach the disk.
TEST(PosixInstallFilesTest, AFileKeepsASecondNameAndFilesAndFoldersSyncToDisk) {
  QTemporaryDir dir;
  PosixInstallFiles files;
  const QString target = dir.filePath(u"target"_s);
  const QString kept = dir.filePath(u"target.old"_s);
  writeFile(target, "old");
  files.linkAs(target, kept);
  EXPECT_EQ(contentOf(kept), "old");
  EXPECT_THROW(files.linkAs(target, kept), InstallFilesError) << "an existing name is never replaced";
  EXPECT_NO_THROW(files.syncToDisk(target));
  EXPECT_NO_THROW(files.syncToDisk(dir.path()));
  EXPECT_THROW(files.syncToDisk(dir.filePath(u"missing"_s)), InstallFilesError);
}

TEST(PosixInstallFilesTest, RefusalsCarryTheSystemsReason) {
  QTemporaryDir dir;
  PosixInstallFiles files;
  const InstallFiles::Created none = files.createPrivate(dir.filePath(u"missing/staging.tmp"_s));
  EXPECT_FALSE(none.file);
  EXPECT_EQ(none.systemError, ENOENT);
  EXPECT_EQ(files.permissions(dir.filePath(u"missing"_s)), std::nullopt);
  EXPECT_THROW(files.setPermissions(dir.filePath(u"missing"_s), 0755), InstallFilesError);
  EXPECT_THROW(files.renameOver(dir.filePath(u"missing"_s), dir.filePath(u"other"_s)), InstallFilesError);
  EXPECT_FALSE(files.startDetached(dir.filePath(u"missing"_s), {}, QProcessEnvironment(), dir.path()));
}

// Where the file system has no hard links the old file is kept as a whole copy: its bytes and its mode,
// written through; a name already taken is never written over.
TEST(PosixInstallFilesTest, ACopyKeepsTheWholeFileAndItsModeAndTakesNoNameInUse) {
  QTemporaryDir dir;
  PosixInstallFiles files;
  const QString original = dir.filePath(u"Halvoren.AppImage"_s);
  const QByteArray bytes = QByteArray(300 * 1024, 'x') + "end";
  writeFile(original, bytes);
  ASSERT_EQ(::chmod(QFile::encodeName(original).constData(), 0751), 0);
  const QString kept = dir.filePath(u".kept.old"_s);
  files.copyAs(original, kept);
  EXPECT_EQ(contentOf(kept), bytes) << "the copy is not the whole file";
  EXPECT_EQ(modeOf(kept), 0751u);
  writeFile(dir.filePath(u"taken"_s), "the member's");
  EXPECT_THROW(files.copyAs(original, dir.filePath(u"taken"_s)), InstallFilesError);
  EXPECT_EQ(contentOf(dir.filePath(u"taken"_s)), "the member's");
  EXPECT_THROW(files.copyAs(dir.filePath(u"missing"_s), dir.filePath(u"other"_s)), InstallFilesError);
}

}  // namespace
}  // namespace halvoren::foundation

#endif
