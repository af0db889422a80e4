// The file preview screen's share on a desktop without a share menu: the file goes to the clipboard as Copy
// file puts it there (a staged, marked, private copy under the name it leaves by), and the screen confirms
// it with "Copied" in its language; a clipboard that refuses the file says nothing.
#include "app/features/chat/presentation/file_preview/file_preview_screen.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"

#include "foundation/async/fake_clock.h"
#include "foundation/files/private_files_testing.h"
#include "foundation/ports/app_directories.h"
#include "foundation/ports/downloaded_file_mark_testing.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace halvoren {
namespace {

using foundation::testing::settleUi;
using namespace Qt::StringLiterals;

QCoro::Task<QString> servedFile(QString path) { co_return path; }

class FilePreviewScreenTest : public ::testing::Test {
 protected:
  FilePreviewScreenTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(800, 600);
  }
  ~FilePreviewScreenTest() override {
    delete screen_;
    settleUi();
    clearApplicationTheme();
  }

  // A new screen over a freshly cached file of `cachedName` (numbered when none), sent as `fileName`;
  // `onBack` is what its back does.
  void open(const QString& fileName = u"minutes.docx"_s, const QString& cachedName = {},
            std::function<void()> onBack = {}) {
    ++opened_;
    path_ = dir_.filePath(cachedName.isEmpty() ? u"cached-"_s + QString::number(opened_) : cachedName);
    QFile file(path_);
    file.open(QIODevice::WriteOnly);
    file.write("minutes");
    file.close();
    const QString path = path_;
    FilePreviewServices services;
    services.fetch = [path](QString, QString, std::function<void(qint64, std::optional<qint64>)>) {
      return servedFile(path);
    };
    services.onBack = std::move(onBack);
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        clipboardProvider.overrideWithValue(std::static_pointer_cast<foundation::Clipboard>(clipboard_)),
        appDirectoriesProvider.overrideWithValue(
            std::static_pointer_cast<const foundation::AppDirectories>(directories_))});
    screen_ = new FilePreviewScreen(*container_,
                                    {.url = u"https://api.example/api/v1/media/chat/5/original?sig=s3cret"_s,
                                     .fileName = fileName,
                                     .mimeType = u"application/msword"_s,
                                     .sizeBytes = 7,
                                     .cacheKey = u"media:5:file-"_s + QString::number(opened_)},
                                    std::move(services), &window_);
    screen_->resize(window_.size());
    screen_->show();
    window_.show();
    settleUi();
  }

  QList<AppToast*> toasts() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window_.findChildren<AppToast*>();
  }

  QTemporaryDir dir_;
  QTemporaryDir home_;
  std::shared_ptr<const foundation::FakeAppDirectories> directories_ =
      std::make_shared<const foundation::FakeAppDirectories>(home_.path());
  QString path_;
  int opened_ = 0;
  foundation::FakeClock clock_;
  QWidget window_;
  std::shared_ptr<foundation::FakeClipboard> clipboard_ = std::make_shared<foundation::FakeClipboard>();
  std::unique_ptr<foundation::ProviderContainer> container_;  // a new one for each screen
  FilePreviewScreen* screen_ = nullptr;
};

// The desktop's back keys and the mouse's back button go back as the bar's back button does; other keys do not.
TEST_F(FilePreviewScreenTest, EscapeAltLeftAndTheMouseBackButtonGoBack) {
  struct Case {
    const char* what;
    std::function<void(QWidget*)> press;
    int backs;
  };
  const Case cases[] = {
      {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, 1},
      {"Alt+Left", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Left, Qt::AltModifier); }, 1},
      {"the mouse's back button",
       [](QWidget* w) { QTest::mouseClick(w, Qt::BackButton, {}, QPoint(400, 300)); }, 1},
      {"Left alone", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Left); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int backs = 0;
    delete screen_;
    open(u"minutes.docx"_s, {}, [&backs] { ++backs; });
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : screen_;
    EXPECT_TRUE(screen_ == target || screen_->isAncestorOf(target)) << "the screen holds the keyboard";
    c.press(c.what[0] == 't' ? static_cast<QWidget*>(screen_) : target);
    settleUi();
    EXPECT_EQ(backs, c.backs);
  }
}

TEST_F(FilePreviewScreenTest, AFileSharedOntoTheClipboardConfirmsItWasCopied) {
  struct Case {
    const char* what;
    QString language;
    bool clipboardTakesFiles;
    std::optional<QString> toast;
  };
  const Case cases[] = {
      {"English", u"en"_s, true, u"Copied"_s},
      {"Russian", u"ru"_s, true, u"Скопировано"_s},
      {"the clipboard refuses the file", u"en"_s, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (AppToast* old : window_.findChildren<AppToast*>()) delete old;
    clipboard_->filePaths.clear();
    clipboard_->acceptFiles = c.clipboardTakesFiles;
    window_.setLocale(QLocale(c.language));
    open();
    auto* share = screen_->findChild<QWidget*>(u"file-preview-card-share"_s);
    ASSERT_TRUE(share && share->isVisible());
    QTest::mouseClick(share, Qt::LeftButton, {}, share->rect().center());
    settleUi();
    const QList<AppToast*> shown = toasts();
    ASSERT_EQ(shown.size(), c.toast ? 1 : 0);
    if (c.toast) {
      EXPECT_EQ(shown.first()->message(), *c.toast);
      ASSERT_EQ(clipboard_->filePaths.size(), 1);
      EXPECT_EQ(QFileInfo(clipboard_->filePaths.first()).fileName(), u"minutes.docx"_s);
    }
    delete screen_;
    screen_ = nullptr;
  }
}

// Share hands over what Copy file would: a copy under the name the file leaves by (a name that sanitises to
// nothing gives "file" and its type, never the media cache's own name with the server's suffix), in the
// private clipboard folder that the quit and the sign-out empty, marked as downloaded from where it came
// (the origin only, never the signed query). The cache's own file never leaves.
TEST_F(FilePreviewScreenTest, ShareHandsOverAMarkedPrivateStagedCopyUnderTheNameItLeavesBy) {
  using foundation::testing::modeOf;
  struct Case {
    QString fileName;
    QString cachedName;
    QString staged;
  };
  const Case cases[] = {
      {u"minutes.docx"_s, {}, u"minutes.docx"_s},
      {u"CON.docx"_s, u"5f3a9c.hta"_s, u"file.docx"_s},
      {u"Budget?.xlsx"_s, u"5f3a9d"_s, u"Budget_.xlsx"_s},
  };
  const QString folder = directories_->applicationTemporaryDirectory() + u"/halvoren_clipboard/"_s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName.toStdString());
    clipboard_->filePaths.clear();
    open(c.fileName, c.cachedName);
    auto* share = screen_->findChild<QWidget*>(u"file-preview-card-share"_s);
    ASSERT_TRUE(share && share->isVisible());
    QTest::mouseClick(share, Qt::LeftButton, {}, share->rect().center());
    settleUi();
    ASSERT_EQ(clipboard_->filePaths.size(), 1);
    const QString shared = clipboard_->filePaths.first();
    EXPECT_NE(QFileInfo(shared).absoluteFilePath(), QFileInfo(path_).absoluteFilePath());
    EXPECT_EQ(QFileInfo(shared).fileName(), c.staged);
    EXPECT_TRUE(shared.startsWith(folder)) << shared.toStdString();
    EXPECT_EQ(modeOf(shared), 0600);
    EXPECT_EQ(modeOf(QFileInfo(shared).absolutePath()), 0700);
    EXPECT_EQ(foundation::testing::downloadedMarkOf(shared), u"https://api.example"_s);
    delete screen_;
    screen_ = nullptr;
  }
}

// The title and the card draw the name the file was sent with in the order it was written: a control of
// bidirectional text in it is drawn as the "_" Save names it with, so that "minutes\u202Excod.exe" never
// reads "minutesexe.docx".
TEST_F(FilePreviewScreenTest, TheTitleAndTheCardDrawTheNameInTheOrderItWasWritten) {
  const auto drawn = [this](const QString& name) {
    delete screen_;
    open(name);
    auto* bar = screen_->findChild<HalvorenAppBar*>();
    auto* card = screen_->findChild<KitLabel*>(u"file-preview-name"_s);
    EXPECT_TRUE(bar && card);
    return std::pair(bar ? bar->grab().toImage() : QImage(), card ? card->text() : QString());
  };
  const auto [plainTitle, plainCard] = drawn(u"minutes_xcod.exe"_s);
  EXPECT_EQ(plainCard, u"minutes_xcod.exe"_s);
  const char16_t controls[] = {0x202E, 0x202D, 0x2066, 0x2067, 0x2068, 0x2069, 0x200E, 0x200F, 0x061C};
  for (const char16_t c : controls) {
    SCOPED_TRACE(QString::number(int(c), 16).toStdString());
    const auto [title, card] = drawn(u"minutes"_s + QChar(c) + u"xcod.exe"_s);
    EXPECT_EQ(card, plainCard);
    EXPECT_EQ(title, plainTitle) << "the title is not drawn as the name was written";
  }
}

}  // namespace
}  // namespace halvoren
