// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/application/outbox/message_outbox.h"

#include "app/core/storage/db/daos/chat/outbox_dao.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/features/chat/application/outbox/compressing_send.h"
#include "app/features/chat/application/outbox/fake_chat_media_uploader.h"
#include "app/features/chat/application/outbox/media_send_aborted.h"
#include "app/features/chat/application/outbox/send_upload_keys.h"
#include "app/features/chat/application/outbox/video_send_pipeline.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/outbox_file_store.h"
#include "app/features/chat/data/outbox_message_store.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/fake_clock.h"
#include "foundation/http/http_exception.h"
#include "foundation/testing/settle_ui.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>

#include <deque>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runAsync;
using foundation::testing::spinUntil;

using Outcome = testing::FakeSendOutcome;
using testing::FakeChatMediaUploader;

std::exception_ptr failureOf(Outcome outcome) { return testing::fakeSendFailure(outcome); }

class OversizedVideo : public VideoSendPipeline {
 public:
  QCoro::Task<PreparedVideo> prepare(QString) override {
    throw MediaSendAborted();
    co_return PreparedVideo{};
  }
};

class MessageOutboxTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_shared<OutboxDao>(db_);
    files_ = std::make_shared<OutboxFileStore>([d = directory()] { return d + u"/outbox"_s; });
    deps_.clock = clock_;
    deps_.store = std::make_shared<OutboxMessageStore>(dao_, files_);
    deps_.files = files_;
    deps_.send = [this](OutboxMessage message, qint64 userId) { return send(std::move(message), userId); };
    deps_.uploader = [u = uploader_] { return u; };
    deps_.video = std::make_shared<VideoSendPipeline>();
    deps_.compressing = std::make_shared<CompressingSend>();
    deps_.keys = keys_;
    deps_.chatWorkspace = [this](qint64 chatId) {
      return chatWorkspaces.contains(chatId) ? std::optional<qint64>(chatWorkspaces.value(chatId))
                                             : std::nullopt;
    };
  }
  void TearDown() override {
    if (outbox_) outbox_->dispose();
    outbox_.reset();
    testing::settleDatabase(*db_);
  }

  std::shared_ptr<MessageOutbox> makeOutbox(MessageOutbox::Session session) {
    outbox_ = std::make_shared<MessageOutbox>(deps_);
    events_ = outbox_->events().listen([this](const OutboxEvent& e) { events.append(e); });
    outbox_->setSession(session);
    return outbox_;
  }

  QCoro::Task<ChatMessage> send(OutboxMessage message, qint64 userId) {
    sends.append(message);
    senders.append(userId);
    const Outcome outcome = sendOutcomes.empty() ? Outcome::ok : sendOutcomes.front();
    if (!sendOutcomes.empty()) sendOutcomes.pop_front();
    if (outcome != Outcome::ok) std::rethrow_exception(failureOf(outcome));
    ChatMessage sent;
    sent.id = 5000 + sends.size();
    sent.chatId = message.chatId;
    co_return sent;
  }

  QStringList sentIds() const {
    QStringList ids;
    for (const OutboxMessage& m : sends) ids.append(m.localId);
    return ids;
  }
  // Lets the loop's first pass (a microtask) and the database's replies come in.
  bool waitFor(const std::function<bool()>& ready) {
    for (int i = 0; i < 250; ++i) {
      if (spinUntil(ready, 20ms)) return true;
      clock_->advance(0ms);
    }
    return ready();
  }
  // Until nothing more happens while the clock stands still: no pass under way, the database idle, no timer
  // due now. What the outbox has not sent by then it sends only when the clock moves on.
  void settle() {
    const bool quiet = spinUntil(
        [&] {
          foundation::testing::settleUi(*clock_);
          return db_->connection().isIdle() && !(outbox_ && outbox_->isPassRunning());
        },
        10s);
    EXPECT_TRUE(quiet) << "the outbox is still at work";
  }
  // One second after the previous one, so that rows have distinct creation times.
  void enqueueText(const char* localId) {
    clock_->advance(1s);
    runAsync([&, o = outbox_]() { return o->enqueueText(1, QString::fromLatin1(localId), u"hi"_s); });
  }
  std::optional<OutboxMessageEntity> row(const QString& localId) {
    return runAsync([d = dao_, localId]() { return d->getById(localId); });
  }

  static constexpr MessageOutbox::Session signedIn{.userId = 7, .drainAllowed = true, .workspaceId = 1};

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<OutboxDao> dao_;
  std::shared_ptr<OutboxFileStore> files_;
  std::shared_ptr<FakeChatMediaUploader> uploader_ = std::make_shared<FakeChatMediaUploader>();
  std::shared_ptr<SendUploadKeys> keys_ = std::make_shared<SendUploadKeys>();
  MessageOutbox::Deps deps_;
  std::shared_ptr<MessageOutbox> outbox_;
  foundation::Subscription events_;
  QList<OutboxEvent> events;
  QList<OutboxMessage> sends;
  QList<qint64> senders;
  std::deque<Outcome> sendOutcomes;
  QHash<qint64, qint64> chatWorkspaces;  // the chats opened in this run, by workspace
};

TEST_F(MessageOutboxTest, NothingIsSentWithoutAWorkspaceAndChoosingOneSendsTheQueue) {
  auto outbox = makeOutbox({.userId = 7, .drainAllowed = false});
  enqueueText("a");
  settle();
  EXPECT_FALSE(outbox->isDraining());
  EXPECT_TRUE(sends.isEmpty());
  EXPECT_EQ(outbox->state(), 1) << "the stored message counts as a change";

  outbox->setSession(signedIn);
  ASSERT_TRUE(waitFor([&] { return sends.size() == 1 && !row(u"a"_s); }));
  EXPECT_EQ(senders, QList<qint64>{7});
  ASSERT_TRUE(waitFor([&] { return events.size() == 1; }));
  const auto* sent = std::get_if<OutboxMessageSent>(&events[0]);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->localId, u"a"_s);
  EXPECT_EQ(sent->message.id, 5001);

  outbox->setSession({.userId = 7, .drainAllowed = false});
  EXPECT_FALSE(outbox->isDraining()) << "losing the workspace stops the loop";
}

TEST_F(MessageOutboxTest, AConnectionErrorHoldsBackTheRowsAfterItUntilTheNextPassTwoSecondsLater) {
  auto outbox = makeOutbox({.userId = 7, .drainAllowed = false});
  enqueueText("first");
  enqueueText("second");
  sendOutcomes = {Outcome::noConnection};
  outbox->setSession(signedIn);
  ASSERT_TRUE(waitFor([&] { return sends.size() == 1; }));
  settle();
  EXPECT_EQ(sentIds(), QStringList{u"first"_s}) << "the second row waits behind the first";
  EXPECT_EQ(row(u"first"_s)->status, u"pending"_s);
  EXPECT_TRUE(events.isEmpty());

  clock_->advance(1999ms);
  settle();
  EXPECT_EQ(sends.size(), 1) << "no pass before 2 s";
  clock_->advance(1ms);
  ASSERT_TRUE(waitFor([&] { return sends.size() == 3; }));
  EXPECT_EQ(sentIds(), (QStringList{u"first"_s, u"first"_s, u"second"_s})) << "oldest first, again";
  EXPECT_EQ(sends[1].localId, sends[0].localId);
}

TEST_F(MessageOutboxTest, ARefusedTextIsMarkedFailedAndTheNextRowStillGoesOut) {
  auto outbox = makeOutbox({.userId = 7, .drainAllowed = false});
  enqueueText("refused");
  enqueueText("fine");
  const int before = outbox->state();
  sendOutcomes = {Outcome::refused};
  runAsync([o = outbox]() { return o->drainPass(); });
  EXPECT_EQ(sentIds(), (QStringList{u"refused"_s, u"fine"_s}));
  EXPECT_EQ(row(u"refused"_s)->status, u"failed"_s);
  EXPECT_FALSE(row(u"fine"_s));
  EXPECT_EQ(outbox->state(), before + 2);
  ASSERT_TRUE(waitFor([&] { return events.size() == 2; }));
  EXPECT_EQ(events[0], OutboxEvent(OutboxMessageFailed{.chatId = 1, .localId = u"refused"_s}));
  EXPECT_TRUE(std::holds_alternative<OutboxMessageSent>(events[1]));

  sends.clear();
  runAsync([o = outbox]() { return o->drainPass(); });
  EXPECT_TRUE(sends.isEmpty()) << "a failed row waits for the user's retry";
  const QList<OutboxMessage> queued = runAsync([o = outbox]() { return o->pendingForChat(1); });
  ASSERT_EQ(queued.size(), 1);
  EXPECT_EQ(queued[0].status, OutboxStatus::failed);
}

TEST_F(MessageOutboxTest, ASendThatFailsAfterItsUploadIsRetriedWithoutUploadingAgain) {
  chatWorkspaces.insert(1, 3);
  auto outbox = makeOutbox({.userId = 7, .drainAllowed = false, .workspaceId = 3});
  runAsync([o = outbox]() {
    return o->enqueueFile(1, "%PDF-1.7", u"minutes"_s, u"report.pdf"_s, u"doc"_s, u"application/pdf"_s);
  });
  sendOutcomes = {Outcome::refused};
  runAsync([o = outbox]() { return o->drainPass(); });
  EXPECT_EQ(uploader_->calls, 1);
  EXPECT_EQ(uploader_->workspaces, QList<std::optional<qint64>>{3});
  EXPECT_EQ(row(u"doc"_s)->status, u"failed"_s);
  EXPECT_TRUE(keys_->state().isEmpty()) << "the upload keys end with the attempt";

  runAsync([o = outbox]() { return o->retry(u"doc"_s); });
  EXPECT_EQ(row(u"doc"_s)->status, u"pending"_s);
  runAsync([o = outbox]() { return o->drainPass(); });
  EXPECT_EQ(uploader_->calls, 1) << "the checkpoint spares the upload";
  ASSERT_EQ(sends.size(), 2);
  EXPECT_EQ(sends[1].uploadedMediaIds, QList<qint64>{900});
  EXPECT_EQ(sends[1].uploadedBody, foundation::Json({{"fileName", "report.pdf"}}));
  EXPECT_EQ(sends[1].text, u"minutes"_s);
  EXPECT_FALSE(row(u"doc"_s));
  EXPECT_FALSE(QFile::exists(files_->folderFor(7, u"doc"_s))) << "the files go with the row";
}

TEST_F(MessageOutboxTest, AFailedUploadStoresNoCheckpointAndAnUploadCutOffKeepsTheRowPending) {
  auto outbox = makeOutbox({.userId = 7, .drainAllowed = false});
  runAsync([o = outbox]() {
    return o->enqueueImages(1, u"look"_s,
                            {PendingImage{.bytes = "a", .path = u"/pics/a.png"_s},
                             PendingImage{.bytes = "b", .path = u"/pics/b.png"_s}},
                            u"pics"_s);
  });
  uploader_->outcomes = {Outcome::noConnection};
  EXPECT_ANY_THROW(runAsync([o = outbox]() { return o->drainPass(); }));
  EXPECT_EQ(row(u"pics"_s)->status, u"pending"_s);
  EXPECT_FALSE(OutboxMessage::fromPayload(row(u"pics"_s)->payload).uploadedMediaIds);

  uploader_->outcomes = {Outcome::ok, Outcome::refused};
  runAsync([o = outbox]() { return o->drainPass(); });
  const OutboxMessage failed = OutboxMessage::fromPayload(row(u"pics"_s)->payload);
  EXPECT_EQ(failed.status, OutboxStatus::failed);
  EXPECT_FALSE(failed.uploadedMediaIds) << "no checkpoint per file";
  EXPECT_TRUE(sends.isEmpty());
}

TEST_F(MessageOutboxTest, RowsOfAnotherUserAreNeverSent) {
  auto outbox = makeOutbox({.userId = 8, .drainAllowed = false});
  enqueueText("theirs");
  outbox->setSession({.userId = 7, .drainAllowed = false});
  enqueueText("mine");
  runAsync([o = outbox]() { return o->drainPass(); });
  EXPECT_EQ(sentIds(), QStringList{u"mine"_s});
  EXPECT_EQ(senders, QList<qint64>{7});
  ASSERT_TRUE(row(u"theirs"_s));
  EXPECT_EQ(row(u"theirs"_s)->ownerUserId, u"8"_s);
  EXPECT_TRUE(runAsync([o = outbox]() { return o->pendingForChat(1); }).isEmpty());
}

TEST_F(MessageOutboxTest, NothingIsQueuedWithoutASignedInUser) {
  auto outbox = makeOutbox({});
  EXPECT_ANY_THROW(runAsync([o = outbox]() { return o->enqueueText(1, u"x"_s, u"hi"_s); }));
  EXPECT_FALSE(row(u"x"_s));
  EXPECT_EQ(outbox->state(), 0);
}

TEST_F(MessageOutboxTest, AnOversizedVideoIsDiscardedAndAnnouncedAsAborted) {
  deps_.video = std::make_shared<OversizedVideo>();
  auto outbox = makeOutbox({.userId = 7, .drainAllowed = false});
  const QString source = directory() + u"/clip.MOV"_s;
  QFile clip(source);
  ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
  clip.write("moov");
  clip.close();
  const OutboxMessage queued = runAsync([o = outbox, source]() {
    return o->enqueueVideo(1, u""_s, 4000, 720, u"vid"_s, u"/no/poster.jpg"_s, std::nullopt, source, 1280);
  });
  EXPECT_FALSE(queued.posterPath) << "a poster that cannot be copied is left out";
  EXPECT_EQ(queued.attachments.value(0).contentType, u"video/quicktime"_s);
  enqueueText("after");
  runAsync([o = outbox]() { return o->drainPass(); });
  EXPECT_FALSE(row(u"vid"_s));
  EXPECT_EQ(uploader_->calls, 0);
  EXPECT_EQ(sentIds(), QStringList{u"after"_s});
  ASSERT_TRUE(waitFor([&] { return events.size() == 2; }));
  EXPECT_EQ(events[0],
            OutboxEvent(OutboxSendAborted{.chatId = 1, .localId = u"vid"_s, .kind = OutboxSendKind::video}));
}

TEST_F(MessageOutboxTest, UploadsNameTheChatsOwnWorkspaceNotTheActiveOne) {
  chatWorkspaces.insert(1, 42);  // chat 1 was opened under the "All" scope; the active workspace is 3
  auto outbox = makeOutbox({.userId = 7, .drainAllowed = false, .workspaceId = 3});
  runAsync([o = outbox]() {
    return o->enqueueImages(1, u""_s, {PendingImage{.bytes = "a", .path = u"/pics/a.png"_s}}, u"photo"_s);
  });
  clock_->advance(1s);
  runAsync([o = outbox]() {
    return o->enqueueFile(2, "%PDF", u""_s, u"a.pdf"_s, u"doc"_s, u"application/pdf"_s);
  });
  runAsync([o = outbox]() { return o->drainPass(); });
  EXPECT_EQ(sentIds(), (QStringList{u"photo"_s, u"doc"_s}));
  EXPECT_EQ(uploader_->workspaces, (QList<std::optional<qint64>>{42, std::nullopt}))
      << "a chat not opened in this run names no workspace rather than the active one";
}

// Uploads whose image at `zeroAt` (in call order) comes back without an id.
class ImageWithoutIdUploader : public FakeChatMediaUploader {
 public:
  QCoro::Task<QList<UploadedImage>> uploadImages(QList<PendingImage> images, QStringList keys,
                                                 std::optional<qint64> workspaceId) override {
    QList<UploadedImage> result = co_await FakeChatMediaUploader::uploadImages(images, keys, workspaceId);
    if (zeroAt < result.size()) result[zeroAt].mediaUploadId = 0;
    co_return result;
  }
  qsizetype zeroAt = 0;
};

class MessageOutboxMediaTest : public MessageOutboxTest {
 protected:
  QString writeFile(const QString& name, const QByteArray& bytes = "data") {
    QDir().mkpath(directory());
    const QString path = directory() + u'/' + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  bool printed(const foundation::DebugPrintCapture& capture, const QString& part) const {
    for (const QString& line : capture.lines()) {
      if (line.contains(part)) return true;
    }
    return false;
  }
};

TEST_F(MessageOutboxMediaTest, AnAlbumVideoWithoutAProbedDurationGoesWithTheDurationPicked) {
  auto outbox = makeOutbox({.userId = 7, .drainAllowed = false});
  const QList<PendingMedia> items{
      PendingMedia{.isVideo = false, .path = u"/pics/a.jpg"_s, .bytes = QByteArray("a")},
      PendingMedia{.isVideo = true,
                   .path = writeFile(u"clip.mp4"_s),
                   .width = 640,
                   .height = 360,
                   .durationMs = 4200}};
  runAsync([o = outbox, items]() { return o->enqueueAlbum(1, u"trip"_s, items, u"album"_s); });
  runAsync([o = outbox]() { return o->drainPass(); });
  ASSERT_EQ(sends.size(), 1);
  EXPECT_EQ(sends[0].uploadedMediaIds, (QList<qint64>{900, 901}));
  ASSERT_TRUE(sends[0].uploadedAttachmentsMeta);
  ASSERT_EQ(sends[0].uploadedAttachmentsMeta->size(), 1);
  const foundation::Json& meta = sends[0].uploadedAttachmentsMeta->first();
  EXPECT_EQ(meta.value("durationMs", qint64(-1)), 4200) << "this platform probes nothing: the picked length";
  EXPECT_EQ(meta.value("mediaUploadId", qint64(-1)), 901);
}

TEST_F(MessageOutboxMediaTest, AVideoWhosePosterCannotBeReadGoesWithoutOne) {
  auto outbox = makeOutbox({.userId = 7, .drainAllowed = false});
  const QString source = writeFile(u"clip.mp4"_s);
  const QString poster = writeFile(u"poster.jpg"_s, "jpeg");
  const OutboxMessage queued = runAsync([o = outbox, source, poster]() {
    return o->enqueueVideo(1, u"look"_s, 3000, 360, u"vid"_s, poster, std::nullopt, source, 640);
  });
  ASSERT_TRUE(queued.posterPath);
  ASSERT_TRUE(QFile::remove(*queued.posterPath));  // the queued copy is gone by the time it is sent
  foundation::DebugPrintCapture capture;
  runAsync([o = outbox]() { return o->drainPass(); });
  ASSERT_EQ(sends.size(), 1) << "a missing poster does not hold the video back";
  EXPECT_EQ(uploader_->calls, 1) << "only the video was uploaded";
  ASSERT_TRUE(sends[0].uploadedBody);
  EXPECT_FALSE(sends[0].uploadedBody->contains("posterMediaUploadId"));
  EXPECT_EQ(sends[0].uploadedBody->value("durationMs", qint64(-1)), 3000);
  ASSERT_TRUE(sends[0].uploadedAttachmentsMeta);
  EXPECT_FALSE(sends[0].uploadedAttachmentsMeta->first().contains("posterMediaUploadId"));
  EXPECT_TRUE(printed(capture, u"outbox poster FAILED (sending without)"_s));
  EXPECT_FALSE(row(u"vid"_s));
}

TEST_F(MessageOutboxMediaTest, AnAlbumWithAnItemThatGotNoUploadIdIsMarkedFailedAndNotSent) {
  auto uploader = std::make_shared<ImageWithoutIdUploader>();
  uploader->zeroAt = 1;
  deps_.uploader = [uploader] { return uploader; };
  auto outbox = makeOutbox({.userId = 7, .drainAllowed = false});
  const QList<PendingMedia> items{
      PendingMedia{.isVideo = false, .path = u"/pics/a.jpg"_s, .bytes = QByteArray("a")},
      PendingMedia{.isVideo = false, .path = u"/pics/b.jpg"_s, .bytes = QByteArray("b")},
      PendingMedia{.isVideo = true, .path = writeFile(u"clip.mp4"_s), .durationMs = 1000}};
  runAsync([o = outbox, items]() { return o->enqueueAlbum(1, u""_s, items, u"album"_s); });
  foundation::DebugPrintCapture capture;
  runAsync([o = outbox]() { return o->drainPass(); });
  EXPECT_TRUE(sends.isEmpty()) << "an album missing one of its pictures is not sent";
  ASSERT_TRUE(row(u"album"_s));
  const OutboxMessage failed = OutboxMessage::fromPayload(row(u"album"_s)->payload);
  EXPECT_EQ(failed.status, OutboxStatus::failed);
  EXPECT_FALSE(failed.uploadedMediaIds) << "no checkpoint of a partial upload";
  EXPECT_TRUE(printed(capture, u"album element 1 (CHAT_IMAGE) got no upload id"_s));
  ASSERT_TRUE(waitFor([&] { return events.size() == 1; }));
  EXPECT_EQ(events[0], OutboxEvent(OutboxMessageFailed{.chatId = 1, .localId = u"album"_s}));
}

TEST(VideoSendPipelineTest, TheSizeGateLetsExactly100MiBPass) {
  QTemporaryDir dir;
  const auto sized = [&](qint64 size) {
    const QString path = dir.filePath(QString::number(size) + u".mp4"_s);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));  // sparse: no 100 MiB written
    return path;
  };
  VideoSendPipeline pipeline;
  const QString exact = sized(VideoSendPipeline::maxBytes);
  const PreparedVideo prepared = runAsync([&]() { return pipeline.prepare(exact); });
  EXPECT_EQ(prepared, (PreparedVideo{.durationMs = 0, .height = 0, .path = exact, .width = 0}))
      << "no compressor or probe here: the file itself, zeros";
  const QString over = sized(VideoSendPipeline::maxBytes + 1);
  EXPECT_THROW(runAsync([&]() { return pipeline.prepare(over); }), MediaSendAborted);
}

TEST(MediaSendRouteTest, APickedSetGoesAsImagesVideoOrAlbum) {
  const PendingMedia photo{.isVideo = false};
  const PendingMedia video{.isVideo = true};
  EXPECT_EQ(mediaSendRouteFor({photo, photo, photo}), MediaSendRoute::image);
  EXPECT_EQ(mediaSendRouteFor({video}), MediaSendRoute::video);
  EXPECT_EQ(mediaSendRouteFor({video, photo}), MediaSendRoute::album);
  EXPECT_EQ(mediaSendRouteFor({video, video}), MediaSendRoute::album);
  EXPECT_EQ(videoContentTypeForPath(u"/a/IMG_1.MOV"_s), u"video/quicktime"_s);
  EXPECT_EQ(videoContentTypeForPath(u"/a/clip.mov.mp4"_s), u"video/mp4"_s);
}

}  // namespace
}  // namespace halvoren
