// ctest-label: realtime (pasted files are read on a worker thread)
#include "app/features/chat/presentation/message_menus/answer_question_view.h"
#include "app/features/chat/presentation/message_menus/answer_attachments.h"
#include "app/features/chat/presentation/message_menus/answer_clipboard_picks.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/worker_pool.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <future>
#include <map>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

AnswerPick photo() { return {QByteArray("jpeg"), u"image/jpeg"_s, AnswerAttachmentKind::image, {}, {}}; }
AnswerPick photoAt(const QString& path) {
  return {QByteArray("jpeg"), u"image/jpeg"_s, AnswerAttachmentKind::image, {}, path};
}
AnswerPick document() {
  return {QByteArray("%PDF"), u"application/pdf"_s, AnswerAttachmentKind::file, u"a.pdf"_s, {}};
}

QList<AnswerPick> photos(int n) {
  QList<AnswerPick> out;
  for (int i = 0; i < n; ++i) out.append(photo());
  return out;
}

TEST(AnswerAttachmentsTest, AtMostTenAttachmentsAreKeptAndTheRestIsReported) {
  AnswerAttachments a;
  EXPECT_EQ(a.add(photos(9)).added.size(), 9);
  EXPECT_EQ(a.freePlaces(), 1);
  const AnswerAttachments::AddOutcome three = a.add(photos(3));
  EXPECT_EQ(three.added.size(), 1);
  EXPECT_TRUE(three.overLimit);
  EXPECT_EQ(a.size(), kAnswerAttachmentLimit);
  const AnswerAttachments::AddOutcome full = a.add(photos(1));
  EXPECT_TRUE(full.added.isEmpty());
  EXPECT_TRUE(full.overLimit);
  EXPECT_FALSE(a.add({}).overLimit);
}

TEST(AnswerAttachmentsTest, SendingNeedsNoRunningOrFailedUploadAndTextOrAReadyFile) {
  struct Case {
    const char* name;
    QString text;
    std::function<void(AnswerAttachments&, const QStringList&)> arrange;
    int picks;
    bool sending;
    bool canSend;
    AnswerSendLabel label;
  };
  const auto none = [](AnswerAttachments&, const QStringList&) {};
  const auto allReady = [](AnswerAttachments& a, const QStringList& ids) {
    for (int i = 0; i < ids.size(); ++i) a.markReady(ids[i], 100 + i);
  };
  const QList<Case> cases{
      {"spaces only, nothing attached", u"   "_s, none, 0, false, false, AnswerSendLabel::send},
      {"text only", u"Thank you"_s, none, 0, false, true, AnswerSendLabel::send},
      {"one ready photo and no text", u""_s, allReady, 1, false, true, AnswerSendLabel::send},
      {"text with an upload running", u"Hi"_s, none, 1, false, false, AnswerSendLabel::uploading},
      {"text with a failed upload", u"Hi"_s,
       [](AnswerAttachments& a, const QStringList& ids) { a.markFailed(ids[0]); }, 1, false, false,
       AnswerSendLabel::send},
      {"while sending", u"Hi"_s, allReady, 1, true, false, AnswerSendLabel::sending},
  };
  for (const Case& c : cases) {
    AnswerAttachments a;
    const QStringList ids = a.add(photos(c.picks)).added;
    c.arrange(a, ids);
    EXPECT_EQ(a.canSend(c.text, c.sending), c.canSend) << c.name;
    EXPECT_EQ(a.sendLabel(c.sending), c.label) << c.name;
  }
}

TEST(AnswerAttachmentsTest, ARetryClearsTheFailureAndTheReadyIdsKeepListOrder) {
  AnswerAttachments a;
  const QStringList ids = a.add(photos(3)).added;
  a.markReady(ids[2], 30);
  a.markFailed(ids[1]);
  a.markReady(ids[0], 10);
  EXPECT_FALSE(a.resetForRetry(0));
  EXPECT_TRUE(a.resetForRetry(1));
  EXPECT_TRUE(a.items()[1].isUploading());
  a.markReady(ids[1], 20);
  EXPECT_EQ(a.readyIds(), (QList<qint64>{10, 20, 30}));
  EXPECT_EQ(a.removeAt(0)->localId, ids[0]);
  EXPECT_EQ(a.readyIds(), (QList<qint64>{20, 30}));
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

TEST(AnswerClipboardPicksTest, PastedFilesBecomePicksByTheirKindAndUnreadableOnesAreLeftOut) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = writeFile(dir, u"Order.PDF"_s, "%PDF");
  const QString mov = dir.filePath(u"clip.MOV"_s);  // a video is uploaded from its file: never read here
  const QString mp4 = dir.filePath(u"clip.mkv"_s);
  const QString png = writeFile(dir, u"photo.png"_s, "png-bytes");
  const QString gone = dir.filePath(u"missing.txt"_s);
  const QList<AnswerPick> picks = answerPicksFromFiles({pdf, mov, mp4, png, gone});
  ASSERT_EQ(picks.size(), 4);
  EXPECT_EQ(picks[0], (AnswerPick{QByteArray("%PDF"), u"application/pdf"_s, AnswerAttachmentKind::file,
                                  u"Order.PDF"_s, std::nullopt}));
  EXPECT_EQ(picks[1],
            (AnswerPick{std::nullopt, u"video/quicktime"_s, AnswerAttachmentKind::video, std::nullopt, mov}));
  EXPECT_EQ(picks[2].contentType, u"video/mp4"_s);
  EXPECT_EQ(picks[3], (AnswerPick{QByteArray("png-bytes"), u"image/png"_s, AnswerAttachmentKind::image,
                                  std::nullopt, png}));
}

class AnswerQuestionViewTest : public ::testing::Test {
 protected:
  AnswerQuestionViewTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.setLocale(QLocale(u"en"_s));
    window_.resize(420, 800);
    window_.show();
    services_.pick = [this](QPointer<QWidget>, int free) -> QCoro::Task<QList<AnswerPick>> {
      offered_.append(free);
      co_return photos(std::min(free, 2));
    };
    services_.upload = [this](AnswerPick, QString localId) -> QCoro::Task<qint64> {
      auto future = uploads_[localId].future();
      co_return co_await future;
    };
    services_.cancelUpload = [this](const QString& localId) { cancelled_.append(localId); };
    services_.readPastedFiles = [](QStringList paths) -> QCoro::Task<QList<AnswerPick>> {
      co_return answerPicksFromFiles(paths);
    };
    services_.thumbnail = [this](QObject* context, QString path, QSize box,
                                 std::function<void(QImage)> done) {
      thumbnails_.append(
          std::make_shared<Thumbnail>(Thumbnail{context, std::move(path), box, std::move(done)}));
    };
    services_.answer = [this](qint64, QString text, QList<qint64> ids) -> QCoro::Task<AnswerQuestionResult> {
      sentText_ = text;
      sentIds_ = ids;
      auto future = answer_.future();
      co_return co_await future;
    };
  }
  ~AnswerQuestionViewTest() override {
    delete view_;
    // Waits still open end, so that no coroutine is left behind.
    const auto gone = std::make_exception_ptr(std::runtime_error("test over"));
    for (auto& [id, upload] : uploads_) upload.tryCompleteError(gone);
    answer_.tryCompleteError(gone);
    clock_.flushMicrotasks();
    clearApplicationTheme();
  }
  void make() {
    view_ = new AnswerQuestionView(7, u"When is the service?"_s, services_, &window_);
    view_->resize(420, 700);
    view_->show();
  }
  void settle() {
    clock_.flushMicrotasks();
    QCoreApplication::sendPostedEvents();  // a tile added to a shown strip is shown by a queued call
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QString label() const { return view_->sendButton()->label(); }
  // The tiles in their order, found through their remove badges.
  QList<QWidget*> tiles() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QWidget*> out;
    for (int i = 0;; ++i) {
      auto* badge = view_->findChild<QWidget*>(u"answer-attachment-remove-"_s + QString::number(i));
      if (!badge) return out;
      out.append(badge->parentWidget());
    }
  }
  QString idAt(int i) const { return view_->attachments().items().at(i).localId; }

  // A thumbnail asked for, answered (as the real decoder would) only while its tile still exists.
  struct Thumbnail {
    QPointer<QObject> context;
    QString path;
    QSize box;
    std::function<void(QImage)> done;
  };
  QList<std::shared_ptr<Thumbnail>> thumbnails_;

  foundation::FakeClock clock_;
  QWidget window_;
  AnswerQuestionServices services_;
  QList<int> offered_;
  std::map<QString, foundation::Completer<qint64>> uploads_;
  QStringList cancelled_;
  foundation::Completer<AnswerQuestionResult> answer_;
  QString sentText_;
  QList<qint64> sentIds_;
  AnswerQuestionView* view_ = nullptr;
};

TEST_F(AnswerQuestionViewTest, ThePickerIsOfferedTheFreePlacesAndNothingAtTen) {
  make();
  view_->addPicks(photos(9));
  view_->attach();
  settle();
  EXPECT_EQ(offered_, QList<int>{1});
  EXPECT_EQ(view_->attachments().size(), 10);
  view_->attach();
  settle();
  EXPECT_EQ(offered_, QList<int>{1}) << "at ten the limit toast shows instead of the picker";
}

TEST_F(AnswerQuestionViewTest, APasteBeyondTheFreePlacesAddsWhatFitsAndNothingWhileSending) {
  QTemporaryDir dir;
  make();
  view_->addPicks(photos(9));
  const QStringList files{writeFile(dir, u"a.pdf"_s, "a"), writeFile(dir, u"b.pdf"_s, "b"),
                          writeFile(dir, u"c.pdf"_s, "c")};
  view_->paste(ClipboardFilesMedia{files});
  settle();
  ASSERT_EQ(view_->attachments().size(), 10);
  EXPECT_EQ(view_->attachments().items()[9].pick.name, u"a.pdf"_s);

  for (int i = 0; i < 10; ++i) view_->remove(0);
  view_->textController()->setText(u"Yes"_s);
  view_->send();
  view_->paste(ClipboardFilesMedia{files});
  settle();
  EXPECT_EQ(view_->attachments().size(), 0) << "a paste while sending is ignored";
}

// The picks of `paths` read on `workers`; `back` counts the reads handed back to the view.
QCoro::Task<QList<AnswerPick>> readCounted(std::shared_ptr<foundation::WorkerPool> workers, QStringList paths,
                                           std::shared_ptr<int> back) {
  QList<AnswerPick> picks = co_await answerPicksFromFilesOn(workers, std::move(paths));
  ++*back;
  co_return picks;
}

TEST_F(AnswerQuestionViewTest, PastedFilesAreReadOnTheWorkersAndAViewClosedMeanwhileTakesNothing) {
  QTemporaryDir dir;
  const QStringList files{writeFile(dir, u"a.pdf"_s, "a")};
  auto workers = std::make_shared<foundation::WorkerPool>(1);
  auto back = std::make_shared<int>(0);
  services_.readPastedFiles = [workers, back](QStringList paths) {
    return readCounted(workers, std::move(paths), back);
  };
  for (const bool closedMeanwhile : {false, true}) {
    SCOPED_TRACE(closedMeanwhile ? "closed while the file is read" : "still open");
    make();
    // The only worker is held busy: a file read on the UI thread would be listed at once.
    std::promise<void> release;
    std::function<int()> hold = [gate = release.get_future().share()] {
      gate.wait();
      return 0;
    };
    foundation::SharedFuture<int> held(workers->run<int>(std::move(hold)));
    const int before = *back;
    view_->paste(ClipboardFilesMedia{files});
    settle();
    const qsizetype listedAtOnce = view_->attachments().size();
    if (closedMeanwhile) {
      delete view_;
      view_ = nullptr;
    }
    release.set_value();
    ASSERT_TRUE(foundation::testing::spinUntil([&] { return held.isReady() && *back == before + 1; }, 10s));
    EXPECT_EQ(listedAtOnce, 0) << "the pasted file was read on the UI thread";
    if (!closedMeanwhile) {
      settle();
      ASSERT_EQ(view_->attachments().size(), 1);
      EXPECT_EQ(view_->attachments().items()[0].pick.bytes, QByteArray("a"));
      delete view_;
      view_ = nullptr;
    }
  }
}

TEST_F(AnswerQuestionViewTest, TheButtonWaitsForUploadsThenSendsTheReadyIdsAndTheTrimmedText) {
  make();
  view_->textController()->setText(u"  At ten.  "_s);
  view_->addPicks(photos(1));
  settle();
  EXPECT_EQ(label(), u"Uploading attachments…"_s);
  EXPECT_FALSE(view_->sendButton()->isEnabled());
  const QString localId = view_->attachments().items()[0].localId;
  uploads_[localId].complete(812);
  settle();
  EXPECT_EQ(label(), u"Send the answer"_s);
  ASSERT_TRUE(view_->sendButton()->isEnabled());
  QTest::mouseClick(view_->sendButton(), Qt::LeftButton);
  settle();
  EXPECT_TRUE(view_->isSending());
  EXPECT_EQ(label(), u"Sending…"_s);
  EXPECT_EQ(sentText_, u"At ten."_s);
  EXPECT_EQ(sentIds_, QList<qint64>{812});
  EXPECT_FALSE(view_->findChild<QWidget*>(u"answer-question-field"_s)->isEnabled());
  EXPECT_EQ(view_->findChild<QWidget*>(u"answer-attachment-remove-0"_s), nullptr);
}

TEST_F(AnswerQuestionViewTest, ARefusalKeepsEverythingEditableAndClosingCancelsRunningUploads) {
  make();
  view_->textController()->setText(u"Yes"_s);
  view_->send();
  answer_.completeError(
      std::make_exception_ptr(AnswerRefusedError(AnswerRefusedError::Reason::notParticipant)));
  settle();
  EXPECT_FALSE(view_->isSending());
  EXPECT_EQ(view_->textController()->text(), u"Yes"_s);
  EXPECT_TRUE(view_->sendButton()->isEnabled());
  view_->addPicks(photos(2));
  const QString running = view_->attachments().items()[1].localId;
  uploads_[view_->attachments().items()[0].localId].complete(5);
  settle();
  delete view_;
  view_ = nullptr;
  EXPECT_EQ(cancelled_, QStringList{running});
}

TEST_F(AnswerQuestionViewTest, AFailedUploadBlocksSendingUntilRetriedOrRemoved) {
  make();
  view_->textController()->setText(u"Yes"_s);
  view_->addPicks(photos(1));
  const QString localId = view_->attachments().items()[0].localId;
  uploads_[localId].completeError(std::make_exception_ptr(std::runtime_error("upload failed")));
  settle();
  EXPECT_TRUE(view_->attachments().items()[0].failed);
  EXPECT_FALSE(view_->sendButton()->isEnabled());
  EXPECT_NE(view_->findChild<QWidget*>(u"answer-attachment-retry-0"_s), nullptr);
  uploads_.erase(localId);
  view_->retry(0);
  settle();
  EXPECT_TRUE(view_->attachments().items()[0].isUploading());
  EXPECT_EQ(view_->findChild<QWidget*>(u"answer-attachment-retry-0"_s), nullptr);
  view_->remove(0);
  settle();
  EXPECT_EQ(cancelled_, QStringList{localId});
  EXPECT_TRUE(view_->sendButton()->isEnabled());
}

TEST_F(AnswerQuestionViewTest, TypingAndUploadEndsKeepEveryTileAndEachPhotoIsDecodedOnce) {
  make();
  view_->addPicks({photoAt(u"/picked/a.jpg"_s), document(), photoAt(u"/picked/b.jpg"_s)});
  settle();
  const QList<QWidget*> before = tiles();
  ASSERT_EQ(before.size(), 3);
  const QString typed = u"At ten, yes"_s;
  for (int n = 1; n <= typed.size(); ++n) {
    view_->textController()->setText(typed.left(n));
    settle();
  }
  uploads_[idAt(1)].complete(41);
  uploads_[idAt(0)].completeError(std::make_exception_ptr(std::runtime_error("upload failed")));
  settle();
  EXPECT_EQ(tiles(), before) << "keys and upload ends repaint the tiles, never replace them";
  EXPECT_NE(view_->findChild<QWidget*>(u"answer-attachment-retry-0"_s), nullptr);
  ASSERT_EQ(thumbnails_.size(), 2) << "one decode per photo, none for the document";
  EXPECT_EQ(thumbnails_[0]->path, u"/picked/a.jpg"_s);
  EXPECT_EQ(thumbnails_[1]->path, u"/picked/b.jpg"_s);
  EXPECT_EQ(thumbnails_[0]->context.data(), static_cast<QObject*>(before[0]));
  EXPECT_EQ(thumbnails_[0]->box.width(), thumbnails_[0]->box.height());
  EXPECT_GE(thumbnails_[0]->box.width(), 128) << "at least twice the 64-pixel tile";
}

TEST_F(AnswerQuestionViewTest, TheBadgeOfAnUploadingTileRemovesItAndTheOthersMoveUpWithTheirKeys) {
  make();
  view_->addPicks({photoAt(u"/picked/a.jpg"_s), photoAt(u"/picked/b.jpg"_s), document()});
  settle();
  const QList<QWidget*> before = tiles();
  const QString first = idAt(0);
  uploads_[idAt(2)].completeError(std::make_exception_ptr(std::runtime_error("upload failed")));
  settle();
  ASSERT_NE(view_->findChild<QWidget*>(u"answer-attachment-retry-2"_s), nullptr);
  QTest::mouseClick(view_->findChild<QWidget*>(u"answer-attachment-remove-0"_s), Qt::LeftButton);
  settle();
  EXPECT_EQ(cancelled_, QStringList{first});
  EXPECT_EQ(tiles(), (QList<QWidget*>{before[1], before[2]}));
  EXPECT_NE(view_->findChild<QWidget*>(u"answer-attachment-retry-1"_s), nullptr) << "the failed one moved up";
  EXPECT_EQ(view_->findChild<QWidget*>(u"answer-attachment-retry-2"_s), nullptr);
  uploads_.erase(idAt(1));
  QTest::mouseClick(view_->findChild<QWidget*>(u"answer-attachment-retry-1"_s), Qt::LeftButton);
  settle();
  EXPECT_TRUE(view_->attachments().items()[1].isUploading());
}

TEST_F(AnswerQuestionViewTest, ThumbnailsLandOnlyOnTilesStillShown) {
  make();
  view_->addPicks({photoAt(u"/picked/a.jpg"_s), photoAt(u"/picked/b.jpg"_s)});
  settle();
  ASSERT_EQ(thumbnails_.size(), 2);
  uploads_[idAt(1)].complete(7);
  view_->remove(0);
  settle();
  ASSERT_EQ(tiles().size(), 1);
  EXPECT_TRUE(thumbnails_[0]->context.isNull()) << "the removed tile was the one waiting";
  QImage red(128, 128, QImage::Format_RGB32);
  red.fill(Qt::red);
  thumbnails_[1]->done(red);
  QWidget* shown = tiles().first();
  EXPECT_EQ(shown->grab().toImage().pixelColor(shown->width() / 2, shown->height() / 2), QColor(Qt::red))
      << "the ready tile shows its photo";
  delete view_;
  view_ = nullptr;
  settle();
  EXPECT_TRUE(thumbnails_[1]->context.isNull()) << "a closed sheet leaves no tile to land on";
}

}  // namespace
}  // namespace halvoren
