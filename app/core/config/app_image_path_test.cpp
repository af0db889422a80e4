// ctest-label: realtime (a real program is started to read the environment it inherits)
#include "app/core/config/app_image_path.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <vector>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

// The first bytes of an x86-64 ELF program, with and without the AppImage mark.
QByteArray elfHead(bool marked) {
  QByteArray head("\177ELF\x02\x01\x01", 7);
  head.append(QByteArray(9, '\0'));
  if (marked) head.replace(8, 3, QByteArray("AI\x02", 3));
  head.append(QByteArray("\x02\x00\x3e\x00", 4));
  return head + QByteArray(40, '\0');
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

TEST(AppImageMarkTest, OnlyAnElfFileMarkedAsAnAppImageCounts) {
  QByteArray withoutElfMagic = elfHead(true);
  withoutElfMagic[3] = 'X';
  const struct {
    const char* name;
    QByteArray head;
    bool counts;
  } cases[] = {
      {"an AppImage", elfHead(true), true},
      {"a plain ELF program", elfHead(false), false},
      {"a shell script", "#!/bin/sh\nexec true\nAI\x02", false},
      {"an HTML page", "<!doctype html><html>", false},
      {"the mark without the ELF magic", withoutElfMagic, false},
      {"an AppImage cut short", elfHead(true).left(10), false},
      {"an empty file", QByteArray(), false},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hasAppImageMark(c.head), c.counts);
    const QString path = dir.filePath(u"file"_s);
    writeFile(path, c.head);
    EXPECT_EQ(isAppImageFile(path), c.counts);
  }
  EXPECT_FALSE(isAppImageFile(dir.path())) << "a folder";
  EXPECT_FALSE(isAppImageFile(dir.filePath(u"missing"_s)));
}

// The runtime's variables describe this process only when its executable lies in the mounted folder and the
// file they name is an AppImage: a client that another AppImage program started is on no AppImage channel.
class AppImageVariablesTest : public ::testing::Test {
 protected:
  AppImageVariablesTest() {
    QDir(dir.path()).mkpath(u"mount/usr/bin"_s);
    QDir(dir.path()).mkpath(u"build/runner"_s);
    appDir = dir.filePath(u"mount"_s);
    inside = dir.filePath(u"mount/usr/bin/halvoren"_s);
    outside = dir.filePath(u"build/runner/halvoren"_s);
    appImage = dir.filePath(u"Halvoren.AppImage"_s);
    script = dir.filePath(u"Launcher.AppImage"_s);
    writeFile(inside, elfHead(false));
    writeFile(outside, elfHead(false));
    writeFile(appImage, elfHead(true));
    writeFile(script, "#!/bin/sh\nexec halvoren\n");
    otherAppImage = dir.filePath(u"Other.AppImage"_s);
    writeFile(otherAppImage, elfHead(true));
  }
  // A process of this test's that holds `file` open, as the AppImage runtime's FUSE server holds the file it
  // mounted; it ends with the test.
  void holdOpen(QProcess& holder, const QString& file) {
    holder.setStandardInputFile(file);
    holder.start(u"sleep"_s, {u"30"_s});
    ASSERT_TRUE(holder.waitForStarted()) << holder.errorString().toStdString();
  }

  QTemporaryDir dir;
  QString appDir, inside, outside, appImage, script, otherAppImage;
};

TEST_F(AppImageVariablesTest, OnlyVariablesThatDescribeThisProcessMakeItAnAppImage) {
  const QString linkToMount = dir.filePath(u"mount-link"_s);
  ASSERT_TRUE(QFile::link(appDir, linkToMount));
  // The runtime holds the client's own AppImage open, and no other.
  const auto heldByRuntime = [this](const QString& file, const QString& /*appDir*/) {
    return QFileInfo(file).canonicalFilePath() == QFileInfo(appImage).canonicalFilePath();
  };
  const struct {
    const char* name;
    AppImageVariables variables;
    QString executable;
    bool isAppImage;
  } cases[] = {
      {"APPDIR=/ and another program's AppImage", {otherAppImage, u"/"_s, {}}, inside, false},
      {"the right APPDIR and another program's AppImage", {otherAppImage, appDir, {}}, inside, false},
      {"APPDIR=/ and the running AppImage", {appImage, u"/"_s, {}}, inside, true},
      {"APPIMAGE alone", {appImage, {}, {}}, outside, false},
      {"APPDIR not holding the executable", {appImage, appDir, {}}, outside, false},
      {"both right", {appImage, appDir, dir.path()}, inside, true},
      {"APPDIR through a link", {appImage, linkToMount, {}}, inside, true},
      {"a folder beside APPDIR whose name starts like it", {appImage, appDir.chopped(1), {}}, inside, false},
      {"APPIMAGE naming a file that is no AppImage", {script, appDir, {}}, inside, false},
      {"APPIMAGE naming no file", {dir.filePath(u"gone.AppImage"_s), appDir, {}}, inside, false},
      {"a relative APPDIR", {appImage, u"mount"_s, {}}, inside, false},
      {"APPIMAGE with blanks around it", {u"  "_s + appImage + u"\n"_s, appDir, {}}, inside, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<RunningAppImage> judged = judgeAppImage(c.variables, c.executable, heldByRuntime);
    ASSERT_EQ(judged.has_value(), c.isAppImage);
    if (judged) {
      EXPECT_EQ(judged->file, appImage);
      EXPECT_EQ(judged->appDir, QDir(c.variables.appDir.trimmed()).canonicalPath());
      EXPECT_EQ(judged->originalWorkingDirectory, c.variables.originalWorkingDirectory);
    }
  }
}

// The runtime's FUSE server names the mount that holds APPDIR: the mount point that is APPDIR or the deepest
// above it decides, and only a FUSE mount has a source worth believing.
TEST(AppImageMountTest, TheMountHoldingAppDirNamesItsSourceOnlyWhenItIsFuse) {
  const QByteArray mountInfo =
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "40 22 0:45 / /tmp/.mount_HalvorAbC ro,nosuid,nodev shared:20 - fuse.Halvoren.AppImage "
      "Halvoren.AppImage "
      "ro,user_id=1000\n"
      "41 22 0:46 / /tmp/.mount_Other ro - fuse /home/ann/Apps/Other.AppImage ro\n"
      "42 22 0:47 / /media/ann/my\\040stick rw - vfat /dev/sdb1 rw\n"
      "43 22 0:48 / /media/ann/my\\040stick/.mount_Halv ro - fuse.x "
      "/media/ann/my\\040stick/Halvoren.AppImage ro\n"
      "44 40 0:49 / /tmp/.mount_HalvorAbC/usr/share tmpfs rw - tmpfs tmpfs rw\n";
  const struct {
    const char* what;
    QString folder;
    std::optional<QString> source;
  } cases[] = {
      {"the AppImage's own mount, named after the file", u"/tmp/.mount_HalvorAbC"_s, u"Halvoren.AppImage"_s},
      {"a folder inside it", u"/tmp/.mount_HalvorAbC/usr/bin"_s, u"Halvoren.AppImage"_s},
      {"a mount that names its file in full", u"/tmp/.mount_Other"_s, u"/home/ann/Apps/Other.AppImage"_s},
      {"a blank in the mount point and the source", u"/media/ann/my stick/.mount_Halv"_s,
       u"/media/ann/my stick/Halvoren.AppImage"_s},
      {"APPDIR=/: the root file system", u"/"_s, std::nullopt},
      {"a folder beside the mount whose name starts like it", u"/tmp/.mount_HalvorAbCd"_s, std::nullopt},
      {"a mount inside the AppImage's that is not FUSE", u"/tmp/.mount_HalvorAbC/usr/share/x"_s,
       std::nullopt},
      {"a plain disk", u"/media/ann/my stick"_s, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fuseMountSourceOf(mountInfo, c.folder), c.source);
  }
  EXPECT_EQ(fuseMountSourceOf("40 22 0:45 / /tmp/m ro - fuse.a a\n40 22 0:50 / /tmp/m ro - ext4 /dev/x rw\n",
                              u"/tmp/m"_s),
            std::nullopt)
      << "a later mount on the same point covers the FUSE one";
}

// A /proc of a test's making, as mountedFromFile reads it: this process (100, started by 50) with the mounts
// it sees, and each process with its stat, its program (exe) and the files it holds open (fd/).
class FakeProc {
 public:
  static constexpr long kSelf = 100;
  static constexpr long kParent = 50;

  explicit FakeProc(const QString& root) : root_(root) {
    addProcess(kSelf, kParent, u"/usr/bin/halvoren"_s, {});
    addProcess(kParent, 1, u"/bin/sh"_s, {});
    QDir(root_).mkpath(u"self"_s);
    writeFile(root_ + u"/self/stat"_s, statLine(kSelf, kParent));
  }
  void setMounts(const QByteArray& mountInfo) { writeFile(root_ + u"/self/mountinfo"_s, mountInfo); }
  void addProcess(long pid, long parent, const QString& program, const QStringList& open) {
    const QString folder = root_ + u'/' + QString::number(pid);
    QDir(folder).mkpath(u"fd"_s);
    writeFile(folder + u"/stat"_s, statLine(pid, parent));
    QFile::link(program, folder + u"/exe"_s);
    int fd = 3;
    for (const QString& file : open) QFile::link(file, folder + u"/fd/"_s + QString::number(fd++));
  }
  const QString& root() const { return root_; }

 private:
  // A name in parentheses that holds what would part the fields, as a program's own name may.
  static QByteArray statLine(long pid, long parent) {
    return QByteArray::number(pid) + " (a) b (c) S " + QByteArray::number(parent) + " " +
           QByteArray::number(pid) + " 0 0\n";
  }
  QString root_;
};

// A mount named only after the AppImage's file name, which any file of that name bears, is the file's when
// the mount's own server (the AppImage's program serving a FUSE mount) or the runtime that started the
// client holds it open; a mount that names its file in full is that file's. Another program's file of that
// name, held open by anything else, is not: Update would replace it and keep the program beside it as ".old".
TEST(AppImageMountTest, AMountNamedAfterTheFileIsItsOnlyWhileItsServerOrTheRuntimeHoldsIt) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath(u"other"_s);
  const QString appImage = dir.filePath(u"Halvoren-x86_64.AppImage"_s);
  const QString sameName = dir.filePath(u"other/Halvoren-x86_64.AppImage"_s);
  const QString viewer = dir.filePath(u"viewer"_s);
  writeFile(appImage, elfHead(true));
  writeFile(sameName, elfHead(true));
  writeFile(viewer, elfHead(false));
  const QString fuse = u"/dev/fuse"_s;
  const QString appDir = u"/tmp/.mount_HalvorAbC"_s;
  const auto mountNamed = [](const QByteArray& source) {
    return "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n40 22 0:45 / /tmp/.mount_HalvorAbC ro - "
           "fuse.Halvoren-x86_64.AppImage " +
           source + " ro,user_id=1000\n";
  };
  const QByteArray byName = mountNamed("Halvoren-x86_64.AppImage");
  struct Process {
    long pid;
    long parent;
    QString program;
    QStringList open;
  };
  const Process server{70, 1, appImage, {fuse, appImage}};
  const struct {
    const char* what;
    QByteArray mounts;
    QString file;
    std::vector<Process> processes;
    bool mounted;
  } cases[] = {
      {"a mount that names the file in full", mountNamed(QFile::encodeName(appImage)), appImage, {}, true},
      {"a mount that names another file in full",
       mountNamed(QFile::encodeName(sameName)),
       appImage,
       {server},
       false},
      {"named after the file, held by the mount's server", byName, appImage, {server}, true},
      {"named after the file, held by the runtime that started the client",
       byName,
       appImage,
       {{FakeProc::kParent, 1, u"/bin/sh"_s, {appImage}}},
       true},
      {"named after the file, held by no process", byName, appImage, {}, false},
      {"named after the file, held by an unrelated process",
       byName,
       appImage,
       {{80, 1, viewer, {appImage}}},
       false},
      {"another program's file of that name held by an unrelated process, the mount's server holding the "
       "client's",
       byName,
       sameName,
       {server, {80, 1, viewer, {sameName}}},
       false},
      {"named after the file, held by another program's FUSE server",
       byName,
       appImage,
       {{80, 1, viewer, {fuse, appImage}}},
       false},
      {"named after the file, held by a process running it that serves no mount",
       byName,
       appImage,
       {{80, 1, appImage, {appImage}}},
       false},
      {"named after another file, held by the mount's server",
       mountNamed("Other.AppImage"),
       appImage,
       {server},
       false},
      {"a mount that is not FUSE", "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n", appImage, {server}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir procRoot;
    FakeProc proc(procRoot.path());
    proc.setMounts(c.mounts);
    for (const Process& p : c.processes) proc.addProcess(p.pid, p.parent, p.program, p.open);
    EXPECT_EQ(mountedFromFile(c.file, appDir, proc.root()), c.mounted)
        << (c.mounted ? "the runtime's own mount is not believed: a member's update would be refused"
                      : "a file the mount was not made from is taken for the running AppImage: Update would "
                        "replace it");
  }
}

// Read once, the variables leave the environment: a browser or a file manager the client starts must not take
// itself for the client's AppImage.
// The runtime's FUSE server, left running as the client's child, holds the AppImage it mounted: that file,
// under any of its names, is the client's; another file is not, though it carries the mark.
TEST_F(AppImageVariablesTest, TheFileTheRuntimeHoldsOpenIsTheRunningAppImage) {
  EXPECT_FALSE(heldOpenByAChild(appImage)) << "nothing holds it yet";
  QProcess holder;
  holdOpen(holder, appImage);
  const QString link = dir.filePath(u"Halvoren-link.AppImage"_s);
  ASSERT_TRUE(QFile::link(appImage, link));
  EXPECT_TRUE(heldOpenByAChild(appImage)) << "the held file is not found";
  EXPECT_TRUE(heldOpenByAChild(link));
  EXPECT_FALSE(heldOpenByAChild(otherAppImage)) << "another program's AppImage counts as this one's";
  EXPECT_TRUE(judgeAppImage({appImage, appDir, {}}, inside));
  EXPECT_FALSE(judgeAppImage({otherAppImage, appDir, {}}, inside))
      << "the right APPDIR with another program's AppImage makes the client replace that file";
  EXPECT_FALSE(judgeAppImage({otherAppImage, u"/"_s, {}}, inside))
      << "APPDIR=/ with another program's AppImage makes the client replace that file";
  holder.kill();
  holder.waitForFinished();
}

TEST_F(AppImageVariablesTest, AProgramTheClientStartsSeesNoneOfTheVariables) {
  QProcess holder;
  holdOpen(holder, appImage);
  qputenv("APPIMAGE", appImage.toUtf8());
  qputenv("APPDIR", appDir.toUtf8());
  qputenv("OWD", dir.path().toUtf8());
  qputenv("ARGV0", "Halvoren.AppImage");
  const std::optional<RunningAppImage> taken = takeAppImageVariables(inside);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->file, appImage);
  EXPECT_EQ(taken->originalWorkingDirectory, dir.path());

  QProcess child;
  child.start(u"/bin/sh"_s, {u"-c"_s, u"env"_s});
  ASSERT_TRUE(child.waitForFinished(30000)) << child.errorString().toStdString();
  const QString seen = QString::fromLocal8Bit(child.readAllStandardOutput());
  EXPECT_TRUE(seen.contains(u"PATH="_s)) << "the child's environment was not read";
  for (const QString& line : seen.split(u'\n')) {
    for (const char* name : {"APPIMAGE=", "APPDIR=", "OWD=", "ARGV0="})
      EXPECT_FALSE(line.startsWith(QLatin1String(name))) << "the started program sees " << line.toStdString();
  }
  EXPECT_EQ(takeAppImageVariables(inside), std::nullopt) << "a second reading finds nothing left";
  holder.kill();
  holder.waitForFinished();
}

}  // namespace
}  // namespace halvoren
