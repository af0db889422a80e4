// Folders and files the client keeps for its user: made private whatever the umask, and never taken over
// when someone else made them first.
#include "foundation/files/private_files.h"

#include "foundation/files/private_files_testing.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;
using testing::modeOf;

class PrivateFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home_.isValid()); }
  QString path(const QString& name) const { return home_.path() + u'/' + name; }

  QTemporaryDir home_;
  testing::ScopedUmask umask_{022};
  const unsigned me_ = processUserId();
};

TEST_F(PrivateFilesTest, AFolderOfThisUserEndsOwnerOnly) {
  QDir().mkpath(path(u"wide"_s));
  ::chmod(QFile::encodeName(path(u"wide"_s)).constData(), 0775);
  for (const QString& name : {u"missing/inner"_s, u"wide"_s}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(makePrivateFolder(path(name)), QString());
    EXPECT_EQ(modeOf(path(name)), 0700);
  }
}

TEST_F(PrivateFilesTest, AFolderItCannotTrustIsRefusedAndLeftAsItIs) {
  QDir().mkpath(path(u"mine"_s));
  QFile::link(path(u"mine"_s), path(u"link"_s));
  QFile(path(u"file"_s)).open(QIODevice::WriteOnly);
  struct Case {
    QString name;
    unsigned owner;
    FolderLinks links;
  };
  const Case cases[] = {
      {u"mine"_s, me_ + 1, FolderLinks::refused},              // made by someone else
      {u"link"_s, me_ + 1, FolderLinks::followedToOwnFolder},  // a link to someone else's
      {u"link"_s, me_, FolderLinks::refused},
      {u"file"_s, me_, FolderLinks::followedToOwnFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_NE(makePrivateFolder(path(c.name), c.owner, c.links), QString());
  }
  EXPECT_EQ(modeOf(path(u"mine"_s)), 0755);
}

TEST_F(PrivateFilesTest, ALinkToAFolderOfThisUserIsFollowedWhenAllowed) {
  QDir().mkpath(path(u"elsewhere"_s));
  QFile::link(path(u"elsewhere"_s), path(u"data"_s));
  EXPECT_EQ(makePrivateFolder(path(u"data"_s), me_, FolderLinks::followedToOwnFolder), QString());
  EXPECT_EQ(modeOf(path(u"elsewhere"_s)), 0700);
}

TEST_F(PrivateFilesTest, FilesAreNarrowedButLinksAreNotFollowed) {
  QFile(path(u"wide"_s)).open(QIODevice::WriteOnly);
  QFile(path(u"target"_s)).open(QIODevice::WriteOnly);
  QFile::link(path(u"target"_s), path(u"link"_s));
  EXPECT_EQ(modeOf(path(u"wide"_s)), 0644);
  EXPECT_TRUE(makeFilePrivate(path(u"wide"_s)));
  EXPECT_EQ(modeOf(path(u"wide"_s)), 0600);
  EXPECT_TRUE(makeFilePrivate(path(u"missing"_s)));
  EXPECT_FALSE(makeFilePrivate(path(u"link"_s)));
  EXPECT_EQ(modeOf(path(u"target"_s)), 0644);
}

}  // namespace
}  // namespace halvoren::foundation
