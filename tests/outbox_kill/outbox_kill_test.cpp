// The message outbox survives being killed at any moment: 200 messages are queued while the server is
// unreachable, then a drainer process is started on the same database and killed with SIGKILL at random
// moments, 50 times, before one last drainer finishes. The server must end up holding every message exactly
// once, in the order it was queued.
//
// The same binary is the drainer: started with HALVOREN_OUTBOX_WORKER set, its only test opens the
// database, queues or drains, and exits.
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/core/storage/db/daos/chat/chat_meta_dao.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/core/storage/db/daos/chat/outbox_dao.h"
#include "app/features/chat/application/outbox/compressing_send.h"
#include "app/features/chat/application/outbox/message_outbox.h"
#include "app/features/chat/application/outbox/outbox_message_sender.h"
#include "app/features/chat/application/outbox/send_upload_keys.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/outbox_file_store.h"
#include "app/features/chat/data/outbox_message_store.h"
#include "app/features/chat/domain/chat_list_visibility.h"
#include "foundation/async/clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/qt_http_transport.h"
#include "halvoren_api/api/message_api.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/kill_harness_testing.h"
#include "tests/support/test_backend.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <cstdio>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runTask;
using foundation::testing::spinUntil;
using testing::TestBackend;

constexpr int kMessages = 200;
constexpr int kKills = 50;

QString textOf(int i) { return QStringLiteral("kill-%1").arg(i, 3, 10, QLatin1Char('0')); }
QString localIdOf(int i) {
  return QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
}

QString env(const char* name) { return qEnvironmentVariable(name); }

// --- The drainer ---------------------------------------------------------------------------------------

TEST(OutboxKillWorker, QueueOrDrain) {
  if (env("HALVOREN_OUTBOX_WORKER").isEmpty()) GTEST_SKIP() << "started by OutboxKillTest only";
  const QString folder = env("HALVOREN_OUTBOX_DB");
  const qint64 userId = env("HALVOREN_OUTBOX_USER").toLongLong();
  const qint64 chatId = env("HALVOREN_OUTBOX_CHAT").toLongLong();
  auto clock = std::make_shared<foundation::SystemClock>();
  auto db = AppDatabase::atFile({.supportDirectory = [folder] { return folder; }});
  auto client =
      std::make_shared<foundation::HttpClient>(foundation::BaseOptions{.baseUrl = env("HALVOREN_OUTBOX_URL")},
                                               std::make_shared<foundation::QtHttpTransport>(*clock));
  client->options().headers.set(u"Authorization"_s, u"Bearer "_s + env("HALVOREN_OUTBOX_TOKEN"));
  ChatRepository::Links links;
  links.isListable = isListableChat;
  auto repo = std::make_shared<ChatRepository>(client, std::make_shared<ChatsDao>(db),
                                               std::make_shared<ChatMessagesDao>(db),
                                               std::make_shared<ChatMetaDao>(db), clock, std::move(links));
  auto files = std::make_shared<OutboxFileStore>([folder] { return folder + u"/outbox"_s; });
  MessageOutbox::Deps deps;
  deps.clock = clock;
  deps.files = files;
  deps.store = std::make_shared<OutboxMessageStore>(std::make_shared<OutboxDao>(db), files);
  deps.send = [repo](OutboxMessage m, qint64 user) { return sendOutboxMessage(repo, std::move(m), user); };
  deps.uploader = [] { return std::shared_ptr<ChatMediaUploader>(); };
  deps.video = std::make_shared<VideoSendPipeline>();
  deps.compressing = std::make_shared<CompressingSend>();
  deps.keys = std::make_shared<SendUploadKeys>();
  auto outbox = std::make_shared<MessageOutbox>(deps);
  outbox->setSession({.userId = userId, .drainAllowed = false, .workspaceId = 1});

  if (env("HALVOREN_OUTBOX_WORKER") == u"queue") {
    for (int i = 0; i < kMessages; ++i) {
      runTask(outbox->enqueueText(chatId, localIdOf(i), textOf(i)));
      QElapsedTimer t;
      t.start();
      while (t.elapsed() < 2) {
      }
    }
    // The server is unreachable: the pass ends on the first row, which stays pending.
    EXPECT_ANY_THROW(runTask(outbox->drainPass()));
  } else {
    for (int pass = 0; pass < 100; ++pass) {
      try {
        runTask(outbox->drainPass());
        if (runTask(outbox->pendingForChat(chatId)).isEmpty()) break;
      } catch (...) {
        spinUntil([] { return false; }, 100ms);
      }
    }
    EXPECT_TRUE(runTask(outbox->pendingForChat(chatId)).isEmpty());
  }
  outbox->dispose();
  runTask(db->close());
}

// --- The test ------------------------------------------------------------------------------------------

class OutboxKillTest : public ::testing::Test {
 protected:
  QProcess* startWorker(const QString& mode, const QString& url) {
    return testing::startTestWorker(
        u"OutboxKillWorker.*"_s,
        {{u"HALVOREN_OUTBOX_WORKER"_s, mode},
         {u"HALVOREN_OUTBOX_DB"_s, dir_.path()},
         {u"HALVOREN_OUTBOX_URL"_s, url},
         {u"HALVOREN_OUTBOX_TOKEN"_s, token_},
         {u"HALVOREN_OUTBOX_USER"_s, QString::number(userId_)},
         {u"HALVOREN_OUTBOX_CHAT"_s, QString::number(TestBackend::demoPersonalChatId)}});
  }
  static bool finish(QProcess* process, std::chrono::milliseconds limit) {
    return testing::finishTestWorker(process, limit);
  }

  // The test messages the server holds, oldest first.
  static QStringList serverTexts(const testing::BackendSession& session) {
    QStringList texts;
    api::MessageApi messages(session.client);
    std::optional<QString> cursor;
    for (int page = 0; page < 100; ++page) {
      const auto reply =
          runTask(messages.getMessageHistory(TestBackend::demoPersonalChatId, cursor)).data.value();
      for (const auto& m : reply.data) {
        if (m.content.startsWith(u"kill-")) texts.prepend(m.content);
      }
      if (!reply.pagination.hasMore || !reply.pagination.cursor) break;
      cursor = reply.pagination.cursor;
    }
    return texts;
  }

  foundation::SystemClock clock_;
  TestBackend backend_{clock_};
  QTemporaryDir dir_;
  QString token_;
  qint64 userId_ = 0;
};

TEST_F(OutboxKillTest, EveryMessageArrivesOnceAndInOrderWhateverMomentTheDrainerDies) {
  if (!env("HALVOREN_OUTBOX_WORKER").isEmpty()) GTEST_SKIP();
  ASSERT_TRUE(backend_.seed(u"demo"_s));
  ASSERT_TRUE(backend_.start());
  const testing::BackendSession ann = testing::signInToBackend(backend_, clock_, TestBackend::demoPhone());
  userId_ = ann.userId;
  token_ = ann.client->options().headers.value(u"Authorization"_s).value_or(QString()).mid(7);

  ASSERT_TRUE(finish(startWorker(u"queue"_s, u"http://127.0.0.1:9"_s), 60s)) << "queueing failed";

  QElapsedTimer elapsed;
  elapsed.start();
  const testing::KillRun run =
      testing::killWorkersAtRandom(kKills, [&] { return startWorker(u"drain"_s, backend_.baseUrl()); });
  const int killedWhileRunning = run.killedWhileRunning;
  const qsizetype heldAfterKills = serverTexts(ann).size();
  ASSERT_TRUE(finish(startWorker(u"drain"_s, backend_.baseUrl()), 60s)) << "the last drainer failed";

  const QStringList texts = serverTexts(ann);
  QStringList expected;
  for (int i = 0; i < kMessages; ++i) expected.append(textOf(i));
  EXPECT_EQ(texts.size(), kMessages);
  EXPECT_EQ(texts, expected) << "each message once, in queue order";
  const QList<testing::BackendRequest> requests = backend_.requests();
  const auto sends = std::count_if(requests.begin(), requests.end(), [](const testing::BackendRequest& r) {
    return r.method == u"POST" && r.path.endsWith(u"/messages");
  });
  std::printf(
      "[outbox kill] %d messages, %d drainers (%d killed while running), %lld held before the last drainer, "
      "%lld send requests (%lld repeated with a seen key), %lld ms\n",
      kMessages, kKills, killedWhileRunning, static_cast<long long>(heldAfterKills),
      static_cast<long long>(sends), static_cast<long long>(sends - kMessages),
      static_cast<long long>(elapsed.elapsed()));
}

}  // namespace
}  // namespace halvoren
