#include "app/features/chat/data/outbox_file_store.h"

#include "app/features/chat/data/outbox_file_store_error.h"

#include "foundation/files/private_files_testing.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

const QString kMessage = u"5f0c6a2e-4b1d-4c8e-9a57-0d2f3b6e8a11"_s;

QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class OutboxFileStoreTest : public ::testing::Test {
 protected:
  QString root() const { return temp_.path() + u"/support/outbox"_s; }
  QString outside() const { return temp_.path() + u"/elsewhere"_s; }

  QTemporaryDir temp_;
  OutboxFileStore files_{[this] { return root(); }};
};

TEST(OutboxFileStoreSafeNameTest, KeepsTheLastSegmentOrMakesAFreshName) {
  struct Case {
    QString input;
    std::optional<QString> safe;  // none: a fresh UUID
  };
  const Case cases[] = {
      {u"C:\\Users\\a\\b.png"_s, u"b.png"_s},
      {u"/tmp/x/clip.mov"_s, u"clip.mov"_s},
      {u"dir/"_s, std::nullopt},
      {u""_s, std::nullopt},
      {u".."_s, std::nullopt},
      {u"../.."_s, std::nullopt},
      {u"CON"_s, std::nullopt},
      {u"nul.txt"_s, std::nullopt},
      {u"a:b?.jpg"_s, u"a_b_.jpg"_s},
      {u"my photo.jpg"_s, u"my photo.jpg"_s},
  };
  for (const Case& c : cases) {
    const QString safe = OutboxFileStore::safeName(c.input);
    if (c.safe) {
      EXPECT_EQ(safe, *c.safe) << c.input.toStdString();
    } else {
      EXPECT_FALSE(QUuid::fromString(safe).isNull())
          << c.input.toStdString() << " gave " << safe.toStdString();
    }
  }
  EXPECT_NE(OutboxFileStore::safeName(u"dir/"_s), OutboxFileStore::safeName(u"dir/"_s));
}

TEST_F(OutboxFileStoreTest, ImportsIntoTheOwnersMessageFolder) {
  const QString source = temp_.path() + u"/picked/a.jpg"_s;
  write(source, "image one");
  const QString first = files_.importFile(7, kMessage, source, u"0-"_s + OutboxFileStore::safeName(source));
  const QString second = files_.importBytes(7, kMessage, "image two", u"1-a.jpg"_s);

  const QString folder = root() + u"/7/"_s + kMessage;
  EXPECT_EQ(first, folder + u"/0-a.jpg"_s);
  EXPECT_EQ(second, folder + u"/1-a.jpg"_s);
  EXPECT_EQ(files_.folderFor(7, kMessage), folder);
  EXPECT_EQ(contentOf(first), "image one");
  EXPECT_EQ(contentOf(second), "image two");
  EXPECT_TRUE(QFileInfo::exists(source)) << "the original stays";

  files_.importBytes(7, kMessage, "replaced", u"1-a.jpg"_s);
  EXPECT_EQ(contentOf(second), "replaced");
  EXPECT_THROW(files_.importFile(7, kMessage, temp_.path() + u"/gone.jpg"_s, u"x.jpg"_s),
               OutboxFileStoreError);
}

TEST_F(OutboxFileStoreTest, AQueuedFileIsTheUsersAloneWhateverItsSourceAllowed) {
  foundation::testing::ScopedUmask umask(022);
  const QString source = temp_.path() + u"/picked/shared.pdf"_s;
  write(source, "agenda");
  QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
  const QString copied = files_.importFile(7, kMessage, source, u"0-shared.pdf"_s);
  const QString written = files_.importBytes(7, kMessage, "pasted", u"1-clip.png"_s);
  EXPECT_EQ(foundation::testing::modeOf(copied), 0600);
  EXPECT_EQ(foundation::testing::modeOf(written), 0600);
}

TEST_F(OutboxFileStoreTest, NeverWritesOutsideTheMessageFolder) {
  const QString folder = root() + u"/7/"_s + kMessage;
  // A name is stored under its safe form; a message id must already be one.
  EXPECT_EQ(files_.importBytes(7, kMessage, "x", u"../../../escape.txt"_s), folder + u"/escape.txt"_s);
  EXPECT_THROW(files_.importBytes(7, kMessage, "x", u".."_s), OutboxFileStoreError);
  EXPECT_THROW(files_.importBytes(7, kMessage, "x", u"LPT1"_s), OutboxFileStoreError);
  for (const QString& badId : {u"../7"_s, u".."_s, u"a/b"_s, u""_s, u"CON"_s}) {
    EXPECT_THROW(files_.importBytes(7, badId, "x", u"f.txt"_s), OutboxFileStoreError) << badId.toStdString();
    files_.deleteFor(7, badId);  // nothing to do, and nothing outside is touched
  }
  EXPECT_TRUE(QFileInfo::exists(folder + u"/escape.txt"_s));

  // A file of the folder replaced by a link: the link is replaced, its target left alone.
  write(outside() + u"/target.txt"_s, "precious");
  ASSERT_TRUE(QFile::link(outside() + u"/target.txt"_s, folder + u"/linked.txt"_s));
  files_.importBytes(7, kMessage, "new", u"linked.txt"_s);
  EXPECT_EQ(contentOf(outside() + u"/target.txt"_s), "precious");
  EXPECT_FALSE(QFileInfo(folder + u"/linked.txt"_s).isSymLink());

  // An owner folder that is a link to elsewhere is neither written through nor emptied.
  write(outside() + u"/other/"_s + kMessage + u"/keep.txt"_s, "kept");
  ASSERT_TRUE(QFile::link(outside() + u"/other"_s, root() + u"/8"_s));
  EXPECT_THROW(files_.importBytes(8, kMessage, "x", u"f.txt"_s), OutboxFileStoreError);
  EXPECT_FALSE(QFileInfo::exists(outside() + u"/other/"_s + kMessage + u"/f.txt"_s));
  files_.deleteFor(8, kMessage);
  files_.deleteAll();
  EXPECT_EQ(contentOf(outside() + u"/other/"_s + kMessage + u"/keep.txt"_s), "kept");
}

TEST_F(OutboxFileStoreTest, DeletesOneMessageOrEverything) {
  const QString other = u"0b7e2a44-9c1f-4f0a-8d33-5e6f7a8b9c0d"_s;
  files_.importBytes(7, kMessage, "a", u"voice.m4a"_s);
  files_.importBytes(7, other, "b", u"poster.jpg"_s);
  files_.importBytes(8, kMessage, "c", u"voice.m4a"_s);

  files_.deleteFor(7, kMessage);
  EXPECT_FALSE(QFileInfo::exists(files_.folderFor(7, kMessage)));
  EXPECT_TRUE(QFileInfo::exists(files_.folderFor(7, other)));
  EXPECT_TRUE(QFileInfo::exists(files_.folderFor(8, kMessage))) << "another user's copy of the id stays";
  files_.deleteFor(7, kMessage);  // no folder: no error

  files_.deleteAll();
  EXPECT_FALSE(QFileInfo::exists(root()));
  files_.deleteAll();
  EXPECT_EQ(contentOf(files_.importBytes(7, kMessage, "again", u"voice.m4a"_s)), "again")
      << "the root comes back with the next import";
}

}  // namespace
}  // namespace halvoren
