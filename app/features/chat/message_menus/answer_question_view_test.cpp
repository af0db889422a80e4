#include "app/features/chat/message_menus/answer_question_view.h"
#include "app/features/chat/message_menus/answer_attachments.h"
#include "app/features/chat/message_menus/answer_clipboard_picks.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <map>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

AnswerPick photo() { return {QByteArray("jpeg"), u"image/jpeg"_s, AnswerAttachmentKind::image, {}, {}}; }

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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QString label() const { return view_->sendButton()->label(); }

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

}  // namespace
}  // namespace halvoren
