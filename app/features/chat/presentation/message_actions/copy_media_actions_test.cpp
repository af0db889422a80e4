// ctest-label: realtime (a photo's file is read on a worker thread)
#include "app/features/chat/presentation/message_actions/copy_media_actions.h"

#include "app/core/storage/media_cache/media_cache_test_support.h"
#include "app/features/chat/domain/chat_message_attachment.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/async/worker_pool.h"
#include "foundation/ports/app_directories.h"
#include "foundation/ports/downloaded_file_mark_testing.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

TEST(CopyMediaActionsTest, StagedPhotosKeepTheirOwnShortExtension) {
  struct Case {
    int number;
    QString path;
    QString name;
  };
  const std::vector<Case> cases = {
      {1, u"/cache/media/ab12.png"_s, u"photo_1.png"_s},
      {2, u"/cache/media/ab12.webp"_s, u"photo_2.webp"_s},
      {3, u"/cache/media/ab12"_s, u"photo_3.jpg"_s},
      {4, u"/cache/media/.hidden"_s, u"photo_4.jpg"_s},
      {5, u"/cache/media/ab12.toolong"_s, u"photo_5.jpg"_s},
      {6, u"/cache/some.dir/ab12"_s, u"photo_6.jpg"_s},
      {7, u"C:\\cache\\ab12.jpeg"_s, u"photo_7.jpeg"_s},
  };
  for (const Case& c : cases) EXPECT_EQ(stagedPhotoName(c.number, c.path), c.name) << c.path.toStdString();
}

// A single photo's cached file is read on the workers, and the copy ends well when the actions that started
// it are dropped meanwhile (their owner closed the chat).
TEST(CopyMediaActionsTest, APhotoIsReadOnTheWorkersAndCopiedAfterTheActionsAreGone) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto clock = std::make_shared<foundation::FakeClock>();
  auto files = std::make_shared<testing::FakeFileService>();
  const ChatMediaProxy proxy(u"https://api.example"_s);
  ChatMessage message;
  ChatAttachment photo;
  photo.mediaUploadId = 17;
  photo.kind = QString::fromUtf16(chat_media_kind::image);
  message.attachments = {photo};
  files->bodyFor.insert(*proxy.original(photo), QByteArray("png-bytes"));
  auto clipboard = std::make_shared<foundation::FakeClipboard>();
  auto access = std::make_shared<const ClipboardMediaAccess>(
      clipboard, clock, std::make_shared<foundation::FakeAppDirectories>(dir.filePath(u"dirs"_s)));
  auto workers = std::make_shared<foundation::WorkerPool>(1);

  for (const bool droppedMeanwhile : {false, true}) {
    SCOPED_TRACE(droppedMeanwhile ? "actions dropped during the read" : "actions kept");
    clipboard->image.reset();
    auto copy = std::make_unique<CopyMediaActions>(
        testing::makeTestCacheManager(dir.filePath(QString::number(droppedMeanwhile)), files, clock), proxy,
        access, clock, workers);
    // The only worker is held busy: a file read on the UI thread would reach the clipboard at once.
    std::promise<void> release;
    std::function<int()> hold = [gate = release.get_future().share()] {
      gate.wait();
      return 0;
    };
    foundation::SharedFuture<int> held(workers->run<int>(std::move(hold)));
    foundation::SharedFuture<bool> copied(copy->copyPhoto(message));
    foundation::testing::settleUi();
    const bool copiedAtOnce = copied.isReady() || clipboard->image.has_value();
    if (droppedMeanwhile) copy.reset();
    release.set_value();
    ASSERT_TRUE(foundation::testing::spinUntil([&] { return held.isReady() && copied.isReady(); }, 10s));
    EXPECT_FALSE(copiedAtOnce) << "the photo was read on the UI thread";
    EXPECT_TRUE(copied.result());
    EXPECT_EQ(clipboard->image, QByteArray("png-bytes"));
  }
}

// Copy file goes through the door Share goes through: the file leaves under the name it is judged by (one
// that sanitises to nothing as "file" of its type, never "file_<ms>" with no type at all), marked with the
// origin it came from; a name that only sanitises into a program's is not copied at all.
TEST(CopyMediaActionsTest, AFileIsCopiedUnderTheNameItLeavesByAndMarked) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto clock = std::make_shared<foundation::FakeClock>();
  auto files = std::make_shared<testing::FakeFileService>();
  const ChatMediaProxy proxy(u"https://api.example"_s);
  auto clipboard = std::make_shared<foundation::FakeClipboard>();
  auto dirs = std::make_shared<foundation::FakeAppDirectories>(dir.filePath(u"dirs"_s));
  auto access = std::make_shared<const ClipboardMediaAccess>(clipboard, clock, dirs);
  const CopyMediaActions copy(testing::makeTestCacheManager(dir.filePath(u"cache"_s), files, clock), proxy,
                              access, clock, std::make_shared<foundation::WorkerPool>(1));
  struct Case {
    QString name;
    QString mimeType;
    std::optional<QString> staged;  // none: not copied
  };
  const Case cases[] = {
      {u"CON.pdf"_s, {}, u"file.pdf"_s},
      {u"Agenda?.pdf"_s, u"application/pdf"_s, u"Agenda_.pdf"_s},
      {u"x.exe/"_s, {}, std::nullopt},
  };
  qint64 upload = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    ChatMessage message;
    message.content = FileContent{c.name, 7, c.mimeType, {}};
    ChatAttachment attachment;
    attachment.mediaUploadId = ++upload;
    attachment.kind = QString::fromUtf16(chat_media_kind::file);
    message.attachments = {attachment};
    files->bodyFor.insert(*proxy.original(attachment), QByteArray("payload"));
    clipboard->filePaths.clear();
    const bool copied = foundation::testing::runAsync(*clock, [&] { return copy.copyFile(message); });
    EXPECT_EQ(copied, c.staged.has_value());
    if (!c.staged) {
      EXPECT_TRUE(clipboard->filePaths.isEmpty());
      continue;
    }
    ASSERT_EQ(clipboard->filePaths.size(), 1);
    const QString staged = clipboard->filePaths.first();
    EXPECT_EQ(QFileInfo(staged).fileName(), *c.staged);
    EXPECT_TRUE(staged.startsWith(dirs->applicationTemporaryDirectory() + u"/halvoren_clipboard/"_s));
    EXPECT_EQ(foundation::testing::downloadedMarkOf(staged), u"https://api.example"_s);
  }
}

}  // namespace
}  // namespace halvoren
