#include "app/core/platform/clipboard_media.h"
#include "app/core/platform/clipboard_paste_shortcut.h"

#include "foundation/async/fake_clock.h"
#include "foundation/files/private_files_testing.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::testing::runAsync;

QByteArray encoded(const char* format) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

class ClipboardMediaTest : public ::testing::Test {
 protected:
  ClipboardMediaTest()
      : clipboard(std::make_shared<foundation::FakeClipboard>()),
        clock(std::make_shared<foundation::FakeClock>()),
        dirs(std::make_shared<foundation::FakeAppDirectories>(root.path())),
        access(clipboard, clock, dirs) {
    clipboard->clock = clock.get();
  }

  QString makeFile(const QString& name, const QByteArray& content = "x") {
    const QString path = QDir(root.path()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
  }

  std::optional<ClipboardMedia> read() {
    return runAsync(*clock, [this] { return access.readClipboardMedia(); });
  }

  QTemporaryDir root;
  std::shared_ptr<foundation::FakeClipboard> clipboard;
  std::shared_ptr<foundation::FakeClock> clock;
  std::shared_ptr<foundation::FakeAppDirectories> dirs;
  ClipboardMediaAccess access;
};

TEST_F(ClipboardMediaTest, FilesWinOverAnImageWhichIsThenNotRead) {
  const QString a = makeFile(u"a.txt"_s);
  clipboard->filePaths = {a, root.path(), u""_s, root.path() + u"/gone.png"_s};
  clipboard->image = encoded("PNG");
  EXPECT_EQ(read(), std::optional<ClipboardMedia>(ClipboardFilesMedia{{a}}));
  EXPECT_EQ(clipboard->imageReadCount, 0);
}

TEST_F(ClipboardMediaTest, OnlyMissingFilesFallBackToTheImage) {
  clipboard->filePaths = {root.path() + u"/gone.png"_s, root.path()};
  clipboard->image = encoded("JPG");
  const auto media = read();
  ASSERT_TRUE(media && std::holds_alternative<ClipboardImageMedia>(*media));
  EXPECT_EQ(std::get<ClipboardImageMedia>(*media).extension, u"jpg"_s);
}

TEST_F(ClipboardMediaTest, ABitmapArrivesAsPng) {
  clipboard->image = encoded("BMP");
  const auto media = read();
  ASSERT_TRUE(media && std::holds_alternative<ClipboardImageMedia>(*media));
  const auto& image = std::get<ClipboardImageMedia>(*media);
  EXPECT_EQ(image.extension, u"png"_s);
  EXPECT_EQ(clipboardImageExtension(image.bytes), std::optional<QString>(u"png"_s));
  EXPECT_EQ(QImage::fromData(image.bytes).size(), QSize(4, 3));
}

TEST_F(ClipboardMediaTest, NothingForAnUnknownImageARefusingOrASlowClipboard) {
  clipboard->image = QByteArray("not an image");
  EXPECT_EQ(read(), std::nullopt);

  clipboard->image = encoded("PNG");
  clipboard->unavailable = true;
  EXPECT_EQ(read(), std::nullopt);

  clipboard->unavailable = false;
  clipboard->latency = 3s;  // both reads pass the 2 s limit
  EXPECT_EQ(read(), std::nullopt);
  clock->advance(3s);  // the reads given up on still end; their late answers are dropped
}

TEST(ClipboardImageExtensionTest, MatchesTheSignaturesOnly) {
  const std::pair<QByteArray, std::optional<QString>> cases[] = {
      {QByteArray("\x89PNG\r\n\x1A\n", 8), u"png"_s},
      {QByteArray("\xFF\xD8\xFF\xE0", 4), u"jpg"_s},
      {QByteArray("GIF89a"), u"gif"_s},
      {QByteArray("BM"), u"bmp"_s},
      {QByteArray("RIFF\0\0\0\0WEBP", 12), u"webp"_s},
      {QByteArray("RIFF\0\0\0\0WEB", 11), std::nullopt},
      {QByteArray("\x89PNG", 4), std::nullopt},
      {QByteArray(), std::nullopt},
  };
  for (const auto& [bytes, extension] : cases)
    EXPECT_EQ(clipboardImageExtension(bytes), extension) << bytes.toHex().constData();
}

TEST(ClipboardFileKindTest, SortsByExtension) {
  const std::pair<QString, ClipboardFileKind> cases[] = {
      {u"C:\\photos\\photo.JPG"_s, ClipboardFileKind::image},
      {u"clip.MKV"_s, ClipboardFileKind::video},
      {u"notes"_s, ClipboardFileKind::document},
      {u".profile"_s, ClipboardFileKind::document},
      {u"C:\\my.docs\\notes"_s, ClipboardFileKind::document},
      {u"C:\\x\\.hidden"_s, ClipboardFileKind::document},
      {u"report.pdf"_s, ClipboardFileKind::document},
      {u"/home/me/pic.heic"_s, ClipboardFileKind::image},
  };
  for (const auto& [path, kind] : cases) EXPECT_EQ(clipboardFileKindFor(path), kind) << path.toStdString();
}

TEST_F(ClipboardMediaTest, WritesPastedImagesAndStagesFilesUnderTheApplicationTemporaryFolder) {
  const QString image = runAsync(*clock, [this] {
    return access.writeClipboardImageToTempFile({QByteArray("\x89PNGdata"), u"png"_s});
  });
  EXPECT_EQ(QFileInfo(image).dir().path(), dirs->applicationTemporaryDirectory() + u"/halvoren_clipboard"_s);
  EXPECT_TRUE(QFileInfo(image).fileName().startsWith(u"clipboard_"_s));
  EXPECT_TRUE(image.endsWith(u".png"_s));

  dirs->temporaryUnavailable = true;
  const QString source = makeFile(u"source.bin"_s, "payload");
  const QString staged =
      runAsync(*clock, [&] { return access.stageFileForClipboard(source, u"../../Report.pdf"_s, QUrl()); });
  EXPECT_EQ(QFileInfo(staged).fileName(), u"Report.pdf"_s);
  EXPECT_TRUE(staged.startsWith(dirs->systemTemporaryDirectory() + u"/halvoren_clipboard/clipboard_"_s));
  QFile copy(staged);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), QByteArray("payload"));
}

// What goes on the clipboard is a received file or a pasted picture: on a machine shared by several users
// nobody else may list or read it, and it does not outlive the run or the session that made it.
TEST_F(ClipboardMediaTest, ClipboardFilesArePrivateAndAllGoWhenRemoved) {
  using foundation::testing::modeOf;
  const foundation::testing::ScopedUmask umask(022);
  const QString source = makeFile(u"source.bin"_s, "payload");
  const QString image = runAsync(*clock, [this] {
    return access.writeClipboardImageToTempFile({QByteArray("\x89PNGdata"), u"png"_s});
  });
  clock->advance(1ms);
  const QString staged = runAsync(
      *clock, [&] { return access.stageFileForClipboard(source, u"Order of service.pdf"_s, QUrl()); });
  const QString base = dirs->applicationTemporaryDirectory();
  struct Case {
    QString path;
    int mode;
  };
  const Case cases[] = {
      {image, 0600},
      {staged, 0600},
      {QFileInfo(staged).absolutePath(), 0700},
      {base + u"/halvoren_clipboard"_s, 0700},
  };
  for (const Case& c : cases) EXPECT_EQ(modeOf(c.path), c.mode) << c.path.toStdString();

  access.removeClipboardFiles();
  for (const Case& c : cases) EXPECT_FALSE(QFileInfo::exists(c.path)) << c.path.toStdString();
  EXPECT_TRUE(QFileInfo::exists(source)) << "a file the client did not write was removed";
  EXPECT_TRUE(QFileInfo::exists(base)) << "the application's temporary folder itself was removed";

  // The next paste makes the folder again.
  const QString again = runAsync(*clock, [this] {
    return access.writeClipboardImageToTempFile({QByteArray("\x89PNGdata"), u"png"_s});
  });
  EXPECT_EQ(modeOf(again), 0600);
}

TEST_F(ClipboardMediaTest, WritesAnswerFalseWithoutTouchingTheClipboardForNothingToWrite) {
  EXPECT_FALSE(runAsync(*clock, [this] { return access.writeClipboardFiles({}); }));
  EXPECT_FALSE(runAsync(*clock, [this] {
    return access.writeClipboardFiles({u""_s, root.path() + u"/gone"_s});
  }));
  EXPECT_FALSE(runAsync(*clock, [this] { return access.writeClipboardImage({}); }));
  EXPECT_EQ(clipboard->writeCount, 0);

  const QString a = makeFile(u"a.txt"_s);
  EXPECT_TRUE(runAsync(*clock, [&] { return access.writeClipboardFiles({a}); }));
  EXPECT_TRUE(runAsync(*clock, [this] { return access.writeClipboardImage(encoded("PNG")); }));
  clipboard->unavailable = true;
  EXPECT_FALSE(runAsync(*clock, [this] { return access.writeClipboardImage(encoded("PNG")); }));
}

class PasteShortcutTest : public ClipboardMediaTest {
 protected:
  PasteShortcutTest() {
    QApplication::clipboard()->setText(u"typed text"_s);
    field.show();
    field.activateWindow();
    field.setFocus();
  }
  ClipboardPasteShortcut::Reader reader() {
    return [this] { return access.readClipboardMedia(); };
  }
  void pressControlV(Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(&field, Qt::Key_V, modifiers);
    clock->flushMicrotasks();
  }
  QLineEdit field;
};

TEST_F(PasteShortcutTest, MediaGoToTheCallbackAndNoTextIsPasted) {
  QList<ClipboardMedia> received;
  ClipboardPasteShortcut::install(
      &field, [&](ClipboardMedia m) { received << m; }, reader());
  clipboard->image = encoded("PNG");
  pressControlV();
  ASSERT_EQ(received.size(), 1);
  EXPECT_TRUE(field.text().isEmpty());
}

TEST_F(PasteShortcutTest, WithoutMediaTheFieldPastesTextIfItStillHasFocus) {
  QList<ClipboardMedia> received;
  ASSERT_NE(ClipboardPasteShortcut::install(
                &field, [&](ClipboardMedia m) { received << m; }, reader()),
            nullptr);
  pressControlV();
  EXPECT_TRUE(received.isEmpty());
  if (field.hasFocus()) {
    EXPECT_EQ(field.text(), u"typed text"_s);
  }
}

TEST_F(PasteShortcutTest, WithoutACallbackNothingIsInstalled) {
  EXPECT_EQ(ClipboardPasteShortcut::install(&field, {}, reader()), nullptr);
  clipboard->image = encoded("PNG");
  pressControlV(Qt::ControlModifier | Qt::ShiftModifier);  // never bound
  EXPECT_EQ(clipboard->imageReadCount, 0);
}

}  // namespace
}  // namespace halvoren
