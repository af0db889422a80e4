#include "app/features/chat/application/received_files/received_file_door.h"

#include "foundation/async/fake_clock.h"
#include "foundation/files/private_files_testing.h"
#include "foundation/ports/downloaded_file_mark_testing.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::testing::runAsync;

class ReceivedFileDoorTest : public ::testing::Test {
 protected:
  ReceivedFileDoorTest() { clipboard->clock = clock.get(); }

  // The media cache's own file: named by a digest, with the suffix of the server's address.
  QString cached(const QString& name = u"5f3a9c.hta"_s) {
    const QString path = QDir(root.path()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("payload");
    return path;
  }
  ReceivedFile received(const QString& name, const QString& mime = {}) {
    return ReceivedFile{.path = cached(),
                        .name = name,
                        .mimeType = mime,
                        .origin = QUrl(u"https://media.example/api/v1/media/5/original?sig=s3cret"_s)};
  }
  QString clipboardFolder() const {
    return dirs->applicationTemporaryDirectory() + u"/halvoren_clipboard/"_s;
  }

  QTemporaryDir root;
  std::shared_ptr<foundation::FakeClipboard> clipboard = std::make_shared<foundation::FakeClipboard>();
  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeAppDirectories> dirs =
      std::make_shared<foundation::FakeAppDirectories>(root.path());
  ReceivedFileDoor door{std::make_shared<const ClipboardMediaAccess>(clipboard, clock, dirs)};
};

// Whatever way a received file is handed to the system, the door judges the name it leaves under and hands
// over a staged copy of that name: private, marked with where it came from (its origin, never the signed
// query), in the folder the quit and the sign-out empty. A name that sanitises to nothing leaves as "file"
// of its type; one the policy refuses is never staged at all.
TEST_F(ReceivedFileDoorTest, OnlyADocumentOrMediaFileLeavesAsAMarkedPrivateCopyUnderTheNameItIsJudgedBy) {
  using foundation::testing::modeOf;
  struct Case {
    QString name;
    QString mime;
    std::optional<QString> staged;  // none: refused
  };
  const QString blanks(220, u' ');
  const Case cases[] = {
      {u"report.pdf"_s, u"application/pdf"_s, u"report.pdf"_s},
      {u"CON.pdf"_s, {}, u"file.pdf"_s},
      {u"C:\\docs\\Budget?.xlsx"_s, {}, u"Budget_.xlsx"_s},
      {u"report.pdf/"_s, {}, u"report.pdf"_s},
      {u"Order of service.hta"_s, {}, std::nullopt},
      {u"x.exe/"_s, {}, std::nullopt},
      {u"file."_s + blanks + u"exe"_s, {}, std::nullopt},
      {u"photo\u202Egpj.exe"_s, {}, std::nullopt},
      // Invisible marks leave as what Save names them, never hidden inside the copy's name.
      {u"re\u200Bport\u200C.pdf"_s, {}, u"re_port_.pdf"_s},
      {u"\u200Dagenda\u2060.pdf"_s, {}, u"_agenda_.pdf"_s},
      {u"\u200Enotes\u200F.txt"_s, {}, u"_notes_.txt"_s},
      {u"\u061Cminutes.docx"_s, {}, u"_minutes.docx"_s},
      {u"photo\u200Fgpj.exe"_s, {}, std::nullopt},
      {u"CON"_s, {}, std::nullopt},
      {u"..\\..\\"_s, {}, std::nullopt},
      {u"notes.txt"_s, u"application/hta"_s, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    const ReceivedFile file = received(c.name, c.mime);
    EXPECT_EQ(ReceivedFileDoor::mayHandOver(file), c.staged.has_value());
    std::optional<QString> staged;
    try {
      staged = runAsync(*clock, [&] { return door.stage(file); });
    } catch (const ReceivedFileRefused&) {
      staged = std::nullopt;
    }
    ASSERT_EQ(staged.has_value(), c.staged.has_value());
    clipboard->filePaths.clear();
    EXPECT_EQ(runAsync(*clock, [&] { return door.copyToClipboard({file}); }), c.staged.has_value());
    if (!c.staged) {
      EXPECT_TRUE(clipboard->filePaths.isEmpty());
      continue;
    }
    for (const QString& copy : {*staged, clipboard->filePaths.value(0)}) {
      EXPECT_EQ(QFileInfo(copy).fileName(), *c.staged);
      EXPECT_TRUE(copy.startsWith(clipboardFolder())) << copy.toStdString();
      EXPECT_EQ(modeOf(copy), 0600);
      EXPECT_EQ(modeOf(QFileInfo(copy).absolutePath()), 0700);
      EXPECT_EQ(foundation::testing::downloadedMarkOf(copy), u"https://media.example"_s);
    }
    EXPECT_EQ(ReceivedFileDoor::leavingName(file), *c.staged);
  }
  // Every type may be saved, under the same name, and the saved copy is marked too.
  const ReceivedFile program = received(u"setup.exe"_s);
  const QString where = root.filePath(u"Downloads-setup.exe"_s);
  ReceivedFileDoor::save(program, where);
  QFile saved(where);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), QByteArray("payload"));
  EXPECT_EQ(foundation::testing::downloadedMarkOf(where), u"https://media.example"_s);
  EXPECT_EQ(ReceivedFileDoor::leavingName(received(u"CON.exe"_s)), u"file.exe"_s);
}

}  // namespace
}  // namespace halvoren
