#include "app/features/chat/presentation/file_preview/file_preview_controller.h"
#include "app/features/chat/domain/chat_message_file_name.h"
#include "app/features/chat/presentation/file_preview/file_preview_text.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/ports/app_directories.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::testing::driveUntil;

class PreviewFakeSystem final : public FilePreviewSystem {
 public:
  std::optional<QString> saveAnswer;
  QStringList saveDialogs;
  QStringList shared;
  QStringList opened;
  bool openSucceeds = true;
  // How a share leaves; none: the share menu cannot open.
  std::optional<foundation::ShareOutcome> shareOutcome = foundation::ShareOutcome::shown;

  QCoro::Task<std::optional<QString>> chooseSaveLocation(QString suggestedName) override {
    saveDialogs.append(suggestedName);
    co_return saveAnswer;
  }
  QCoro::Task<foundation::ShareOutcome> shareFile(QString path, std::optional<QRect>) override {
    shared.append(path);
    if (!shareOutcome) throw Error(QStringLiteral("no share menu"));
    co_return *shareOutcome;
  }
  bool openLocalFile(const QString& path) override {
    opened.append(path);
    return openSucceeds;
  }
};

// Serves downloads from files it writes into a temporary folder; a download waits until the test lets it go.
class PreviewFakeFetch {
 public:
  PreviewFakeFetch() { dir_.setAutoRemove(true); }
  // A download still held ends with the fixture, so that no coroutine is left waiting.
  ~PreviewFakeFetch() { gate_.tryComplete(); }

  void serve(QByteArray body, QString name = QStringLiteral("cached")) {
    path_ = dir_.filePath(name);
    QFile f(path_);
    f.open(QIODevice::WriteOnly);
    f.write(body);
  }
  void setFails(bool fails) { fails_ = fails; }
  void setHold(bool hold) { hold_ = hold; }
  void release() { gate_.tryComplete(); }
  int calls() const { return calls_; }

  FilePreviewFetch fetch() {
    return [this](QString, QString,
                  std::function<void(qint64, std::optional<qint64>)> onProgress) -> QCoro::Task<QString> {
      return run(std::move(onProgress));
    };
  }

 private:
  QCoro::Task<QString> run(std::function<void(qint64, std::optional<qint64>)> onProgress) {
    ++calls_;
    onProgress(10, 100);
    if (hold_) co_await gate_.future();
    if (fails_) throw Error(QStringLiteral("offline"));
    co_return path_;
  }

  QTemporaryDir dir_;
  QString path_;
  bool fails_ = false;
  bool hold_ = false;
  int calls_ = 0;
  foundation::Completer<void> gate_;
};

// The preview over a fake desktop and the real door, whose staged copies go into a test folder.
struct PreviewFixture {
  foundation::FakeClock clock;
  PreviewFakeFetch fetch;
  QTemporaryDir home;
  QTemporaryDir downloads;
  std::shared_ptr<PreviewFakeSystem> system = std::make_shared<PreviewFakeSystem>();
  std::shared_ptr<const ReceivedFileDoor> door =
      std::make_shared<const ReceivedFileDoor>(std::make_shared<const ClipboardMediaAccess>(
          std::make_shared<foundation::FakeClipboard>(),
          std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {}),
          std::make_shared<const foundation::FakeAppDirectories>(home.path())));
  QList<FileActionOutcome> outcomes;
  bool saved() const { return outcomes.contains(FileActionOutcome::saved); }
  std::unique_ptr<FilePreviewController> make(FilePreviewArgs args) {
    auto c = std::make_unique<FilePreviewController>(std::move(args), fetch.fetch(), system, door, [] {});
    c->setOnOutcome([this](FileActionOutcome o) { outcomes.append(o); });
    return c;
  }
  bool settle(const std::function<bool()>& ready) { return driveUntil(clock, ready); }
};

FilePreviewArgs previewArgs(QString name, QString mime, qint64 size) {
  return FilePreviewArgs{.url = QStringLiteral("https://api.example/api/v1/media/chat/5/original"),
                         .fileName = std::move(name),
                         .mimeType = std::move(mime),
                         .sizeBytes = size,
                         .cacheKey = QStringLiteral("media:5:file")};
}

TEST(FilePreviewControllerTest, ARenderableFileOfAtMost25MiBDownloadsOnOpen) {
  struct Case {
    QString name;
    qint64 size;
    FilePreviewStatus status;
  };
  const std::vector<Case> cases = {
      {QStringLiteral("report.pdf"), 26214400, FilePreviewStatus::loading},
      {QStringLiteral("report.pdf"), 26214401, FilePreviewStatus::card},
      {QStringLiteral("photo.jpg"), 0, FilePreviewStatus::loading},
      {QStringLiteral("notes.txt"), 12, FilePreviewStatus::loading},
      {QStringLiteral("archive.zip"), 12, FilePreviewStatus::card},
      {QStringLiteral("song.mp3"), 12, FilePreviewStatus::loading},
      {QStringLiteral("rehearsal.mp4"), 12, FilePreviewStatus::loading},
  };
  for (const Case& c : cases) {
    PreviewFixture f;
    f.fetch.setHold(true);
    auto preview = f.make(previewArgs(c.name, {}, c.size));
    preview->open();
    EXPECT_EQ(preview->status(), c.status) << c.name.toStdString() << " " << c.size;
    f.fetch.release();
    EXPECT_TRUE(f.settle([&] { return preview->status() != FilePreviewStatus::loading; }));
  }
}

TEST(FilePreviewControllerTest, ALongTextFileShowsItsFirst512KiBAndABinaryOneItsCard) {
  struct Case {
    QByteArray body;
    bool truncated;
    FilePreviewStatus status;
  };
  QByteArray binary(100, 'a');
  binary[50] = '\0';
  const std::vector<Case> cases = {
      {QByteArray(524289, 'x'), true, FilePreviewStatus::ready},
      {QByteArray(524288, 'x'), false, FilePreviewStatus::ready},
      {binary, false, FilePreviewStatus::card},
  };
  for (const Case& c : cases) {
    PreviewFixture f;
    f.fetch.serve(c.body);
    auto preview = f.make(previewArgs(QStringLiteral("log.txt"), {}, c.body.size()));
    preview->open();
    ASSERT_TRUE(f.settle([&] { return preview->status() != FilePreviewStatus::loading; }));
    EXPECT_EQ(preview->status(), c.status) << c.body.size();
    EXPECT_EQ(preview->isTruncated(), c.truncated) << c.body.size();
    if (c.status == FilePreviewStatus::ready) {
      EXPECT_EQ(preview->text()->size(), std::min<qsizetype>(c.body.size(), kFilePreviewTextLimit));
    } else {
      EXPECT_FALSE(preview->text());
      EXPECT_FALSE(preview->isPreviewable()) << "a binary file still offers its preview";
    }
  }
}

TEST(FilePreviewControllerTest, ADownloadedProgramOrScriptIsNeverHandedToTheSystem) {
  const std::vector<std::pair<QString, QString>> programs = {
      {QStringLiteral("setup.exe"), {}},
      {QStringLiteral("run.BAT"), {}},
      {QStringLiteral("tool.ps1"), {}},
      {QStringLiteral("install.sh"), QStringLiteral("text/plain")},
      {QStringLiteral("Budget.lnk"), {}},
      {QStringLiteral("app.AppImage"), {}},
      {QStringLiteral("launcher.desktop"), {}},
      {QStringLiteral("invoice.pdf.exe. "), {}},
      {QStringLiteral("notes"), QStringLiteral("application/x-msdownload")},
      {QStringLiteral("readme"), QStringLiteral("application/x-sh; charset=utf-8")},
  };
  for (const auto& [name, mime] : programs) {
    PreviewFixture f;
    f.fetch.serve("MZ", QStringLiteral("cached.bin"));
    f.system->saveAnswer = f.downloads.filePath(QStringLiteral("x"));
    auto preview = f.make(previewArgs(name, mime, 2));
    preview->open();
    EXPECT_EQ(preview->status(), FilePreviewStatus::card) << name.toStdString();
    EXPECT_FALSE(preview->offersOpenExternally()) << name.toStdString();
    preview->run(FilePreviewIntent::openExternally);
    preview->run(FilePreviewIntent::save);
    ASSERT_TRUE(f.settle([&] { return f.saved(); })) << name.toStdString();
    preview->run(FilePreviewIntent::openExternally);
    f.settle([] { return false; });
    EXPECT_TRUE(f.system->opened.isEmpty()) << name.toStdString() << " was opened";
  }
  PreviewFixture document;
  document.fetch.serve("%PDF", QStringLiteral("cached.pdf"));
  auto preview =
      document.make(previewArgs(QStringLiteral("report.pdf"), QStringLiteral("application/pdf"), 4));
  EXPECT_TRUE(preview->offersOpenExternally());
  preview->run(FilePreviewIntent::openExternally);
  ASSERT_TRUE(document.settle([&] { return !document.system->opened.isEmpty(); }));
}

// Every type that runs code, installs, mounts a disk or changes a setting when the desktop opens it, named by
// its suffix or its MIME type: none is ever opened in or shared with another application, only saved. The
// documents and media below it are opened, under the name the sender gave.
TEST(FilePreviewControllerTest, OnlyDocumentsAndMediaAreEverHandedToTheSystem) {
  struct Case {
    QString name;
    QString mime;
    bool opens;
  };
  const std::vector<Case> cases = {
      {QStringLiteral("Order of service.hta"), {}, false},
      {QStringLiteral("display.cpl"), {}, false},
      {QStringLiteral("console.msc"), {}, false},
      {QStringLiteral("job.wsf"), {}, false},
      {QStringLiteral("macro.vbe"), {}, false},
      {QStringLiteral("macro.jse"), {}, false},
      {QStringLiteral("Explorer.scf"), {}, false},
      {QStringLiteral("Church site.url"), {}, false},
      {QStringLiteral("settings.reg"), {}, false},
      {QStringLiteral("help.chm"), {}, false},
      {QStringLiteral("update.application"), {}, false},
      {QStringLiteral("tool.appref-ms"), {}, false},
      {QStringLiteral("store.appx"), {}, false},
      {QStringLiteral("bundle.msixbundle"), {}, false},
      {QStringLiteral("patch.msp"), {}, false},
      {QStringLiteral("disk.iso"), {}, false},
      {QStringLiteral("disk.img"), {}, false},
      {QStringLiteral("disk.vhd"), {}, false},
      {QStringLiteral("disk.vhdx"), {}, false},
      {QStringLiteral("open.settingcontent-ms"), {}, false},
      {QStringLiteral("Documents.library-ms"), {}, false},
      {QStringLiteral("found.search-ms"), {}, false},
      {QStringLiteral("fix.diagcab"), {}, false},
      {QStringLiteral("script.py"), {}, false},
      {QStringLiteral("package.deb"), {}, false},
      {QStringLiteral("package.rpm"), {}, false},
      {QStringLiteral("app.flatpakref"), {}, false},
      {QStringLiteral("launcher.desktop"), {}, false},
      {QStringLiteral("setup.exe"), {}, false},
      {QStringLiteral("run.bat"), {}, false},
      {QStringLiteral("run.cmd"), {}, false},
      {QStringLiteral("tool.ps1"), {}, false},
      {QStringLiteral("script.js"), {}, false},
      {QStringLiteral("script.vbs"), {}, false},
      {QStringLiteral("install.msi"), {}, false},
      {QStringLiteral("screen.scr"), {}, false},
      {QStringLiteral("Budget.lnk"), {}, false},
      {QStringLiteral("app.jar"), {}, false},
      {QStringLiteral("page.html"), {}, false},
      {QStringLiteral("drawing.svg"), {}, false},
      {QStringLiteral("macros.docm"), {}, false},
      {QStringLiteral("README"), {}, false},
      // the last suffix decides, whatever its case and whatever Windows would drop after it
      {QStringLiteral("invoice.pdf.hta"), {}, false},
      {QStringLiteral("Order of service.HTA"), {}, false},
      {QStringLiteral("invoice.pdf.exe. "), {}, false},
      {QStringLiteral("invoice.hta..."), {}, false},
      {QStringLiteral("C:\\Temp\\report.pdf\\run.hta"), {}, false},
      // a MIME type that disagrees with the name
      {QStringLiteral("notes.txt"), QStringLiteral("application/hta"), false},
      {QStringLiteral("report.pdf"), QStringLiteral("application/x-ms-application"), false},
      {QStringLiteral("photo.jpg"), QStringLiteral("application/x-msdownload"), false},
      {QStringLiteral("photo.jpg"), QStringLiteral("image/svg+xml"), false},
      {QStringLiteral("notes.txt"), QStringLiteral("text/html; charset=utf-8"), false},
      // documents and media
      {QStringLiteral("report.pdf"), QStringLiteral("application/pdf"), true},
      {QStringLiteral("Budget.XLSX"), {}, true},
      {QStringLiteral("Minutes.docx"),
       QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"), true},
      {QStringLiteral("notes.txt"), QStringLiteral("text/plain; charset=utf-8"), true},
      {QStringLiteral("photo.jpg"), QStringLiteral("application/octet-stream"), true},
      {QStringLiteral("song.mp3"), QStringLiteral("audio/mpeg"), true},
      {QStringLiteral("clip.mp4"), QStringLiteral("video/mp4"), true},
      {QStringLiteral("photos.zip"), QStringLiteral("application/zip"), true},
      {QStringLiteral("setup.exe.pdf"), {}, true},
      {QStringLiteral("scan.pdf. "), {}, true},
  };
  for (const Case& c : cases) {
    const std::string label = c.name.toStdString() + " " + c.mime.toStdString();
    PreviewFixture f;
    f.fetch.serve("%PDF", QStringLiteral("5f3a9c"));
    f.system->saveAnswer = f.downloads.filePath(QStringLiteral("x"));
    auto preview = f.make(previewArgs(c.name, c.mime, 4));
    EXPECT_EQ(preview->offersOpenExternally(), c.opens) << label;
    EXPECT_EQ(preview->offersShare(), c.opens) << label;
    if (!c.opens) {
      preview->run(FilePreviewIntent::openExternally);
      preview->run(FilePreviewIntent::share);
      // Downloaded for saving, and then asked again: still never handed over.
      preview->run(FilePreviewIntent::save);
      ASSERT_TRUE(f.settle([&] { return f.saved(); })) << label;
      preview->run(FilePreviewIntent::openExternally);
      preview->run(FilePreviewIntent::share);
      f.settle([] { return false; });
      EXPECT_TRUE(f.system->opened.isEmpty()) << label << " was opened";
      EXPECT_TRUE(f.system->shared.isEmpty()) << label << " was shared";
      continue;
    }
    preview->run(FilePreviewIntent::openExternally);
    ASSERT_TRUE(f.settle([&] { return !f.system->opened.isEmpty(); })) << label;
    EXPECT_EQ(QFileInfo(f.system->opened.first()).fileName(), receivedFileName(c.name)) << label;
  }
}

TEST(FilePreviewControllerTest, ShareOnTheCardDownloadsThenReturnsToTheCardAndShares) {
  PreviewFixture f;
  f.fetch.serve("zip");
  f.fetch.setHold(true);
  auto preview = f.make(previewArgs(QStringLiteral("a.zip"), {}, 3));
  preview->open();
  preview->run(FilePreviewIntent::share);
  EXPECT_EQ(preview->status(), FilePreviewStatus::loading);
  EXPECT_EQ(preview->received(), 10);
  EXPECT_EQ(preview->total(), 100);
  f.fetch.release();
  ASSERT_TRUE(f.settle([&] { return f.system->shared.size() == 1; }));
  EXPECT_EQ(preview->status(), FilePreviewStatus::card);
}

// A share that the desktop put on the clipboard is the one the screen must confirm: nothing else shows it.
// A menu that opened, or one that could not, reports nothing.
TEST(FilePreviewControllerTest, OnlyAShareThatWentToTheClipboardIsReported) {
  struct Case {
    const char* what;
    std::optional<foundation::ShareOutcome> outcome;
    QList<FileActionOutcome> reported;
  };
  const Case cases[] = {
      {"on the clipboard", foundation::ShareOutcome::copied, {FileActionOutcome::sharedToClipboard}},
      {"through a share menu", foundation::ShareOutcome::shown, {}},
      {"no menu could open", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PreviewFixture f;
    f.fetch.serve("pdf");
    f.system->shareOutcome = c.outcome;
    auto preview = f.make(previewArgs(QStringLiteral("report.pdf"), QStringLiteral("application/pdf"), 3));
    preview->run(FilePreviewIntent::share);
    ASSERT_TRUE(f.settle([&] { return f.system->shared.size() == 1; }));
    f.clock.flushMicrotasks();
    EXPECT_EQ(f.outcomes, c.reported);
  }
}

TEST(FilePreviewControllerTest, AFailedDownloadRetriedForSaveEndsOnTheCard) {
  PreviewFixture f;
  f.fetch.serve("pdf");
  f.fetch.setFails(true);
  f.system->saveAnswer = f.downloads.filePath(QStringLiteral("out.pdf"));
  auto preview = f.make(previewArgs(QStringLiteral("r.pdf"), {}, 3));
  preview->run(FilePreviewIntent::save);
  ASSERT_TRUE(f.settle([&] { return preview->status() == FilePreviewStatus::error; }));
  f.fetch.setFails(false);
  preview->retry();
  ASSERT_TRUE(f.settle([&] { return f.outcomes.size() == 1; }));
  EXPECT_EQ(preview->status(), FilePreviewStatus::card);
  EXPECT_EQ(f.outcomes, QList<FileActionOutcome>{FileActionOutcome::saved});
  // A second save reuses the downloaded file.
  preview->run(FilePreviewIntent::save);
  ASSERT_TRUE(f.settle([&] { return f.outcomes.size() == 2; }));
  EXPECT_EQ(f.fetch.calls(), 2);
}

TEST(FilePreviewControllerTest, ACancelledSaveDialogDoesNothingAndCancelReturnsToTheCard) {
  PreviewFixture f;
  f.fetch.serve("zip");
  auto preview = f.make(previewArgs(QStringLiteral("a.zip"), {}, 3));
  preview->run(FilePreviewIntent::save);
  ASSERT_TRUE(f.settle([&] { return f.system->saveDialogs.size() == 1; }));
  f.settle([] { return false; });
  EXPECT_TRUE(f.outcomes.isEmpty());

  PreviewFixture held;
  held.fetch.setHold(true);
  auto cancelled = held.make(previewArgs(QStringLiteral("a.pdf"), {}, 3));
  cancelled->open();
  cancelled->cancel();
  EXPECT_EQ(cancelled->status(), FilePreviewStatus::card);
  held.fetch.release();
  held.settle([] { return false; });
  EXPECT_EQ(cancelled->status(), FilePreviewStatus::card) << "a cancelled download still ended the preview";
}

TEST(FilePreviewControllerTest, ANonHttpAddressShowsTheErrorAtOnce) {
  PreviewFixture f;
  FilePreviewArgs args = previewArgs(QStringLiteral("a.pdf"), {}, 3);
  args.url = QStringLiteral("file:///etc/passwd");
  auto preview = f.make(args);
  preview->open();
  EXPECT_EQ(preview->status(), FilePreviewStatus::error);
  EXPECT_EQ(f.fetch.calls(), 0);
}

// The save dialog suggests the name the file leaves under: never the media cache's own name, whose suffix
// comes from the server's address.
TEST(FilePreviewControllerTest, TheSuggestedNameIsTheNameTheFileLeavesUnder) {
  PreviewFixture f;
  f.fetch.serve("x", QStringLiteral("5f3a9c.hta"));
  f.system->saveAnswer = std::nullopt;
  auto named = f.make(previewArgs(QStringLiteral("C:\\docs\\report?.pdf"), {}, 1));
  EXPECT_EQ(named->suggestedName(), u"report_.pdf");
  // The name the Save dialog suggests follows the rule of every name on disk: no order-reversing controls,
  // no inner suffix uncovered by the clamp.
  auto reversed = f.make(previewArgs(QStringLiteral("photo\u202Egpj.exe"), {}, 1));
  EXPECT_EQ(reversed->suggestedName(), u"photo_gpj.exe");
  auto longSuffix =
      f.make(previewArgs(QString(195, u'a') + QStringLiteral(".exe.") + QString(300, u'b'), {}, 1));
  EXPECT_EQ(longSuffix->suggestedName(), QString(100, u'a') + QStringLiteral(".") + QString(99, u'b'));
  auto dots = f.make(previewArgs(QStringLiteral(".."), {}, 1));
  EXPECT_EQ(dots->suggestedName(), u"file");
  dots->run(FilePreviewIntent::save);
  ASSERT_TRUE(f.settle([&] { return f.system->saveDialogs.size() == 1; }));
  EXPECT_EQ(f.system->saveDialogs.first(), u"file");
  auto device = f.make(previewArgs(QStringLiteral("CON.pdf"), {}, 1));
  EXPECT_EQ(device->suggestedName(), u"file.pdf");
}

}  // namespace
}  // namespace halvoren
