// ctest-label: realtime (loopback sockets and servers, on real time)
// The outbox against the local test backend over real HTTP: a photo message goes through the upload slot,
// the PUT of its bytes to the content host and the confirmation, then the send; the backend serves the
// bytes back as the chat's media.
#include "app/features/chat/application/outbox/message_outbox.h"

#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/core/storage/db/daos/chat/chat_meta_dao.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/core/storage/db/daos/chat/outbox_dao.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/uploads/background_s3_uploader.h"
#include "app/core/uploads/qt_background_transfer.h"
#include "app/core/uploads/upload_controller.h"
#include "app/core/uploads/upload_image_compression.h"
#include "app/core/uploads/upload_repository.h"
#include "app/features/chat/application/outbox/compressing_send.h"
#include "app/features/chat/application/outbox/outbox_message_sender.h"
#include "app/features/chat/application/outbox/send_upload_keys.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/outbox_file_store.h"
#include "app/features/chat/data/outbox_message_store.h"
#include "app/features/chat/domain/chat_list_visibility.h"
#include "foundation/async/clock.h"
#include "foundation/http/http_client.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runTask;
using foundation::testing::spinUntil;
using testing::BackendSession;
using testing::TestBackend;

QByteArray pngOf(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkYellow);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QCoro::Task<QByteArray> compressNow(QByteArray bytes) {
  co_return compressUploadImage(bytes, ChatMediaUploader::imageMaxEdge);
}

class MessageOutboxBackendTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    db_ = openDatabase();
  }
  void TearDown() override {
    if (outbox_) outbox_->dispose();
    testing::settleDatabase(*db_);
  }

  std::shared_ptr<MessageOutbox> outboxOf(const BackendSession& session) {
    ChatRepository::Links links;
    links.isListable = isListableChat;
    auto repo = std::make_shared<ChatRepository>(
        session.client, std::make_shared<ChatsDao>(db_), std::make_shared<ChatMessagesDao>(db_),
        std::make_shared<ChatMetaDao>(db_), clock_, std::move(links));
    auto uploads = std::make_shared<UploadController>(
        std::make_shared<UploadRepository>(session.client),
        std::make_shared<BackgroundS3Uploader>(std::make_shared<QtBackgroundTransfer>(),
                                               [d = directory()] { return d; }),
        clock_);
    auto files = std::make_shared<OutboxFileStore>([d = directory()] { return d + u"/outbox"_s; });
    MessageOutbox::Deps deps;
    deps.clock = clock_;
    deps.files = files;
    deps.store = std::make_shared<OutboxMessageStore>(std::make_shared<OutboxDao>(db_), files);
    deps.send = [repo](OutboxMessage m, qint64 userId) {
      return sendOutboxMessage(repo, std::move(m), userId);
    };
    deps.uploader = [uploads, c = clock_] {
      return std::make_shared<ChatMediaUploader>(uploads, c, compressNow);
    };
    deps.video = std::make_shared<VideoSendPipeline>();
    deps.compressing = std::make_shared<CompressingSend>();
    deps.keys = std::make_shared<SendUploadKeys>();
    outbox_ = std::make_shared<MessageOutbox>(deps);
    events_ = outbox_->events().listen([this](const OutboxEvent& e) { events.append(e); });
    outbox_->setSession(
        {.userId = session.userId, .drainAllowed = false, .workspaceId = TestBackend::demoWorkspaceId});
    return outbox_;
  }

  std::shared_ptr<foundation::SystemClock> clock_ = std::make_shared<foundation::SystemClock>();
  TestBackend backend_{*clock_};
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<MessageOutbox> outbox_;
  foundation::Subscription events_;
  QList<OutboxEvent> events;
};

TEST_F(MessageOutboxBackendTest, APhotoMessageIsUploadedConfirmedSentAndServedBack) {
  const BackendSession ann = testing::signInToBackend(backend_, *clock_, TestBackend::demoPhone());
  auto outbox = outboxOf(ann);
  const qint64 chat = TestBackend::demoPersonalChatId;
  const QByteArray picked = pngOf(2400, 1200);
  runTask(outbox->enqueueImages(chat, u"Sunday"_s,
                                {PendingImage{.bytes = picked, .path = u"/pics/hall.png"_s}},
                                u"4f1c2d3e-aaaa-4bbb-8ccc-000000000001"_s));
  runTask(outbox->drainPass());

  ASSERT_TRUE(spinUntil([&] { return !events.isEmpty(); }, 10s));
  const auto* sent = std::get_if<OutboxMessageSent>(&events[0]);
  ASSERT_TRUE(sent) << "the message was sent";
  ASSERT_TRUE(sent->message.id);
  ASSERT_EQ(sent->message.attachments.size(), 1);
  const qint64 mediaId = sent->message.attachments[0].mediaUploadId.value_or(0);
  ASSERT_GT(mediaId, 0);

  // The bytes went to the content host without the session's credentials, then came back as chat media.
  const QList<testing::BackendRequest> requests = backend_.requests();
  const auto put =
      std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.method == u"PUT"; });
  ASSERT_NE(put, requests.end());
  EXPECT_FALSE(put->header("Authorization")) << "no bearer token to the storage URL";
  EXPECT_EQ(put->header("Content-Disposition"), QByteArray()) << "present, and empty";
  EXPECT_EQ(put->header("Content-Type"), "image/png");
  const auto init = std::find_if(requests.begin(), requests.end(),
                                 [](const auto& r) { return r.path == u"/api/v1/uploads/init"; });
  ASSERT_NE(init, requests.end());
  EXPECT_TRUE(init->header("Idempotency-Key"));

  auto request = ann.client->compose(u"GET"_s, QStringLiteral("/api/v1/media/chat/%1/original").arg(mediaId));
  request->responseType = foundation::ResponseType::bytes;
  const foundation::HttpResponse media = runTask(ann.client->fetch(request));
  const QByteArray* bytes = media.data.bytes();
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, put->body) << "what was put is what is served";
  EXPECT_EQ(QImage::fromData(*bytes).size(), QSize(1600, 800)) << "the picture was bounded to 1600 px";

  // Sent once: the row and its files are gone, and sending again changes nothing.
  EXPECT_TRUE(runTask(outbox->pendingForChat(chat)).isEmpty());
  runTask(outbox->drainPass());
  EXPECT_EQ(events.size(), 1);
}

}  // namespace
}  // namespace halvoren
