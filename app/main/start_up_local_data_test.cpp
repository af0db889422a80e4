// ctest-label: realtime (loopback sockets and servers, the database's thread, on real time)
// A start on a local database the client cannot use as it is, through the start-up app/main runs and the
// local backend, with five messages the member wrote queued in the file: a damaged file is set aside and what
// it still holds of the queue is sent once, the rest named lost; a file held by another program, a read-only
// folder or a full disk is said for what it is on the splash, a signed-out start's included, as soon as the
// start has met it, and Retry goes on once the cause is gone.
#include "app/main/signed_in_start_test_support.h"

#include "app/core/navigation/app_router.h"
#include "app/core/session/auth_bootstrap_controller.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/local_data_notice.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/features/chat/data/outbox_message.h"
#include "app/features/chat/data/outbox_message_store.h"
#include "app/splash/splash_screen.h"

#include "foundation/testing/painted_texts.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QUuid>
#include <QtTest/QTest>

#include <sys/mount.h>

namespace halvoren {

void PrintTo(const LocalDataLoss& loss, std::ostream* out) {
  *out << loss.messages << " message(s) and " << loss.taskOps << " task change(s) lost"
       << (loss.uncounted ? ", more perhaps" : "");
  if (!loss.messageChats.isEmpty()) *out << ", messages to " << loss.messageChats.join(u", ").toStdString();
}

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::SqlConnection;
using foundation::testing::PaintedTexts;
using foundation::testing::runAsync;
using foundation::testing::spinUntil;
using testing::SignedInStart;
using testing::TestBackend;

constexpr int kQueued = 5;
// The queued message whose text is long enough to live on pages of its own, which one case damages.
constexpr int kLongMessage = 2;

QString queuedText(int i) {
  const QString text = u"Queued before the restart, number %1"_s.arg(i + 1);
  return i == kLongMessage ? text + u" "_s + QString(6000, u'x') : text;
}

QString databaseFile(const QString& folder) { return folder + u"/"_s + AppDatabase::fileName; }

// The chat list's cached entry of the chat the queued messages were written in, as the list keeps it.
QString cachedChatEntry() {
  return uR"({"id":%1,"type":"GROUP","name":"Worship team","participants":[],"canPostMessage":true,)"
         uR"("crossChurch":false,"createdAt":"2026-01-01T00:00:00Z"})"_s.arg(TestBackend::demoGroupChatId);
}

// What an earlier run of the member left: five messages written while the server could not be reached, the
// chat list's cached row of the chat they were written in, and enough cached rows that the file spans a few
// hundred pages.
void writeQueuedMessages(const QString& folder, int queued = kQueued) {
  QDir().mkpath(folder);
  auto db = AppDatabase::atFile({.supportDirectory = [folder] { return folder; }});
  auto fill = [outbox = &db->appOutboxMessages(), queued](SqlConnection& c) {
    c.transaction([&] {
      for (int i = 0; i < queued; ++i) {
        OutboxMessage message;
        message.localId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        message.chatId = TestBackend::demoGroupChatId;
        message.createdAtMs = 1'700'000'000'000 + i;
        message.text = queuedText(i);
        c.upsert(*outbox, OutboxMessageStore::rowFor(message, TestBackend::demoUserId));
      }
      c.execute(u"INSERT INTO chats (id, payload) VALUES (?, ?)"_s,
                {TestBackend::demoGroupChatId, cachedChatEntry()});
      c.execute(u"CREATE TABLE cached_filler (n INTEGER PRIMARY KEY, body TEXT)"_s);
      for (int n = 0; n < 600; ++n)
        c.execute(u"INSERT INTO cached_filler VALUES (?, ?)"_s, {n, QString(900, u'c')});
    });
  };
  runAsync([&]() -> QCoro::Task<> {
    co_await db->run(fill);
    co_await db->close();
  });
}

// The pages of `table` of `pageType` ("leaf", "overflow"), read through SQLite's page statistics.
QList<qint64> pagesOf(const QString& folder, const QString& table, const QString& pageType) {
  SqlConnection c;
  c.open(databaseFile(folder));
  QList<qint64> pages;
  for (const auto& row : c.select(
           u"SELECT pageno FROM dbstat WHERE name = ? AND pagetype = ? ORDER BY pageno"_s, {table, pageType}))
    pages.append(row.at(0).toInt64());
  return pages;
}

void overwritePages(const QString& folder, const QList<qint64>& pages) {
  QFile file(databaseFile(folder));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  QRandomGenerator random(7);
  for (const qint64 page : pages) {
    QByteArray bytes(4096, Qt::Uninitialized);
    for (char& b : bytes) b = static_cast<char>(random.bounded(256));
    file.seek((page - 1) * 4096);
    file.write(bytes);
  }
}

// The texts of the demo group chat's messages on the server, as many times as each came.
QStringList serverTexts(TestBackend& backend) {
  QStringList texts;
  const auto messages = backend.inspect(u"messages %1"_s.arg(TestBackend::demoGroupChatId));
  if (!messages) return texts;
  for (const auto& message : *messages) {
    if (message.contains("content") && message["content"].is_string())
      texts.append(QString::fromStdString(message["content"].get<std::string>()));
  }
  return texts;
}

// Waits until every one of `kept` reached the server and the client has nothing more on its way, then checks
// that each came once and that none of `lost` came at all.
void expectSentOnce(SignedInStart& client, const QList<int>& kept, const QList<int>& lost) {
  const bool arrived = spinUntil(
      [&] {
        const QStringList texts = serverTexts(client.backend());
        for (const int i : kept)
          if (!texts.contains(queuedText(i))) return false;
        return client.idle();
      },
      30s);
  const QStringList texts = serverTexts(client.backend());
  EXPECT_TRUE(arrived) << "not every kept message reached the server; it holds " << texts.size()
                       << " messages";
  for (const int i : kept) EXPECT_EQ(texts.count(queuedText(i)), 1) << "queued message " << i + 1;
  for (const int i : lost)
    EXPECT_EQ(texts.count(queuedText(i)), 0)
        << "queued message " << i + 1 << " was counted lost, yet it came";
}

// --- A damaged file -----------------------------------------------------------------------------------------

struct DamageCase {
  const char* name;
  std::function<void(const QString& folder)> damage;
  QList<int> kept;     // the queued messages sent after the start
  LocalDataLoss told;  // what the member is told was lost
};

TEST(StartUpLocalDataTest, ADamagedFileIsSetAsideItsQueueSentOnceAndTheRestNamedLost) {
  const QList<int> all = {0, 1, 2, 3, 4};
  const std::vector<DamageCase> cases = {
      {"cut in half",
       [](const QString& folder) {
         QFile file(databaseFile(folder));
         ASSERT_TRUE(file.resize(file.size() / 2));
       },
       all,
       {}},
      {"overwritten with random bytes",
       [](const QString& folder) {
         const qint64 size = QFileInfo(databaseFile(folder)).size();
         QList<qint64> pages;
         for (qint64 p = 1; p <= size / 4096; ++p) pages.append(p);
         overwritePages(folder, pages);
       },
       {},
       {.uncounted = true}},
      {"three pages of a cache overwritten, the file still opens",
       [](const QString& folder) {
         const QList<qint64> leaves = pagesOf(folder, u"cached_filler"_s, u"leaf"_s);
         ASSERT_GE(leaves.size(), 30);
         overwritePages(folder, {leaves[10], leaves[11], leaves[20]});
       },
       all,
       {}},
      // The message's row still says which chat it was going to, and the chat's cached row what it is called.
      {"the pages of one queued message overwritten, its chat's row readable",
       [](const QString& folder) {
         const QList<qint64> overflow = pagesOf(folder, u"outbox_messages"_s, u"overflow"_s);
         ASSERT_FALSE(overflow.isEmpty());
         overwritePages(folder, overflow);
       },
       {0, 1, 3, 4},
       {.messages = 1, .messageChats = {u"Worship team"_s}}},
      {"the pages of one queued message and of the cached chats overwritten",
       [](const QString& folder) {
         const QList<qint64> overflow = pagesOf(folder, u"outbox_messages"_s, u"overflow"_s);
         const QList<qint64> chats = pagesOf(folder, u"chats"_s, u"leaf"_s);
         ASSERT_FALSE(overflow.isEmpty());
         ASSERT_FALSE(chats.isEmpty());
         overwritePages(folder, overflow + chats);
       },
       {0, 1, 3, 4},
       {.messages = 1}},
  };
  for (const DamageCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    SignedInStart client({}, TestBackend::demoPhone(), {}, {.data = [&](const QString& folder) {
                           writeQueuedMessages(folder);
                           tc.damage(folder);
                         }});
    const auto told = client.container().read(localDataNoticeProvider);
    ASSERT_TRUE(told.has_value()) << "the member is not told that the local data was set aside";
    EXPECT_EQ(*told, tc.told) << "what the member is told was lost";
    const QStringList setAside =
        QDir(client.supportFolder()).entryList({AppDatabase::fileName + u".corrupt-*"_s}, QDir::Files);
    EXPECT_FALSE(setAside.isEmpty()) << "the damaged file was not set aside";
    QList<int> lost;
    for (const int i : all)
      if (!tc.kept.contains(i)) lost.append(i);
    expectSentOnce(client, tc.kept, lost);
  }
}

// --- A file the client cannot use now, which Retry mends ------------------------------------------------------

// A tmpfs of its own on the support folder: as a read-only folder and as a full disk. Needs the right to
// mount (root in a container that allows it); without it the cases that need it are skipped, said so.
class TmpfsFolder {
 public:
  ~TmpfsFolder() { detach(); }
  bool mountOn(const QString& folder, const char* options) {
    QDir().mkpath(folder);
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options) != 0) return false;
    folder_ = folder;
    return true;
  }
  bool setReadOnly(bool readOnly) {
    return ::mount(nullptr, QFile::encodeName(folder_).constData(), nullptr,
                   MS_REMOUNT | (readOnly ? MS_RDONLY : 0), "mode=0700") == 0;
  }
  // Writes a file until the disk has no room left.
  void fill() {
    QFile filler(folder_ + u"/filler"_s);
    if (!filler.open(QIODevice::WriteOnly)) return;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
  }
  void empty() { QFile::remove(folder_ + u"/filler"_s); }
  // Lazily: the client may still hold its file open.
  void detach() {
    if (folder_.isEmpty()) return;
    ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    folder_.clear();
  }
  bool mounted() const { return !folder_.isEmpty(); }

 private:
  QString folder_;
};

struct HeldCase {
  const char* name;
  // Puts the cause in place once the file is written; false when this machine cannot.
  std::function<bool(const QString& folder)> hold;
  std::function<void()> release;
  QString told;  // the splash's line over Retry
  // A device that holds no session (and so no queued messages): after Retry the splash leads to sign in.
  bool signedOut = false;
};

// The splash's texts as they are painted.
QString paintedSplash(SplashScreen& splash) {
  PaintedTexts texts(splash.size());
  splash.render(&texts);
  return texts.shownLines().join(u' ');
}

TEST(StartUpLocalDataTest, ADatabaseThatCannotBeUsedNowIsSaidForWhatItIsAndRetryGoesOnOnceTheCauseIsGone) {
  std::unique_ptr<SqlConnection> holder;
  TmpfsFolder tmpfs;
  const auto holdLock = [&](const QString& folder) {
    holder = std::make_unique<SqlConnection>();
    holder->open(databaseFile(folder));
    holder->execute(u"PRAGMA locking_mode = EXCLUSIVE"_s);
    holder->execute(u"BEGIN EXCLUSIVE"_s);
    return true;
  };
  const auto releaseLock = [&] {
    holder->execute(u"COMMIT"_s);
    holder.reset();
  };
  const auto mountReadOnly = [&](const QString& folder) {
    const QString staged = folder + u".staged"_s;
    QDir(folder).rename(folder, staged);
    if (!tmpfs.mountOn(folder, "size=8m,mode=0700")) {
      QDir().rename(staged, folder);
      return false;
    }
    QFile::copy(databaseFile(staged), databaseFile(folder));
    return tmpfs.setReadOnly(true);
  };
  const auto makeWritable = [&] { tmpfs.setReadOnly(false); };
  const QString heldText = u"Another program is using Halvoren’s data. Close it, then retry."_s;
  const QString readOnlyText =
      u"Halvoren can’t save to its data folder. Make the folder writable, then retry."_s;
  const std::vector<HeldCase> cases = {
      {"held by another program", holdLock, releaseLock, heldText},
      {"a read-only folder", mountReadOnly, makeWritable, readOnlyText},
      {"a full disk",
       [&](const QString& folder) {
         const QString staged = folder + u".staged"_s;
         QDir(folder).rename(folder, staged);
         if (!tmpfs.mountOn(folder, "size=2m,mode=0700")) {
           QDir().rename(staged, folder);
           return false;
         }
         QFile::copy(databaseFile(staged), databaseFile(folder));
         tmpfs.fill();
         return true;
       },
       [&] { tmpfs.empty(); }, u"The disk is full. Free up some space, then retry."_s},
      {"signed out, held by another program", holdLock, releaseLock, heldText, true},
      {"signed out, a read-only folder", mountReadOnly, makeWritable, readOnlyText, true},
  };
  for (const HeldCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    bool held = false;
    SignedInStart client({}, TestBackend::demoPhone(), {},
                         {.data =
                              [&](const QString& folder) {
                                writeQueuedMessages(folder, tc.signedOut ? 0 : kQueued);
                                held = tc.hold(folder);
                              },
                          .stayOnSplash = true,
                          .sessionStored = !tc.signedOut});
    if (!held) {
      tmpfs.detach();
      std::cout << "[ SKIPPED  ] " << tc.name << ": this machine lets no test mount a tmpfs\n";
      continue;
    }
    // The boot read has waited out SQLite's lock wait by now: the cause is known, and is said at once.
    QElapsedTimer sinceBootRead;
    sinceBootRead.start();
    SplashScreen splash(client.container(), 4800ms);
    splash.setLocale(QLocale(u"en"_s));
    splash.resize(420, 760);
    splash.show();
    EXPECT_TRUE(spinUntil([&] { return splash.isRetryShown(); }, 30s)) << "the splash never offered Retry";
    EXPECT_LT(sinceBootRead.elapsed(), SqlConnection::kBusyTimeoutMs / 2)
        << "the cause was said " << sinceBootRead.elapsed()
        << " ms after the boot read had met it: the start waited on the database again";
    EXPECT_TRUE(paintedSplash(splash).contains(tc.told))
        << "the splash said: " << paintedSplash(splash).toStdString();
    EXPECT_EQ(serverTexts(client.backend()).filter(u"Queued before the restart"_s).size(), 0);
    const auto router = client.container().read(appRouterProvider);
    if (tc.signedOut) {
      spinUntil([&] { return splash.animationCompleted(); }, 30s);
      foundation::testing::settleUi();
      EXPECT_EQ(router->location(), u"/splash"_s)
          << "the finished splash sent the member on to sign in onto a database that cannot be used";
    }

    tc.release();
    auto* retry = splash.findChild<KitTextButton*>(u"splash-retry"_s);
    ASSERT_NE(retry, nullptr);
    // A hand's press: down, held while the button shows itself pressed and the screen takes its turn, up.
    QTest::mousePress(retry, Qt::LeftButton, {}, retry->rect().center());
    ASSERT_TRUE(spinUntil([&] { return retry->isPressedDown(); }, 5s)) << "Retry never showed itself pressed";
    foundation::testing::settleUi();
    QTest::mouseRelease(retry, Qt::LeftButton, {}, retry->rect().center());
    foundation::ProviderContainer* c = &client.container();
    if (tc.signedOut) {
      EXPECT_TRUE(spinUntil([&] { return router->location() == u"/market"_s; }, 30s))
          << "after the cause was gone, Retry did not lead on to the landing; it is at "
          << router->location().toStdString() << ", the splash said: " << paintedSplash(splash).toStdString();
    } else {
      EXPECT_TRUE(spinUntil(
          [c] { return c->read(authStateControllerProvider).kind() == AuthState::Kind::Authenticated; }, 30s))
          << "after the cause was gone, Retry did not sign the member in; the splash said: "
          << paintedSplash(splash).toStdString();
      expectSentOnce(client, {0, 1, 2, 3, 4}, {});
    }
    EXPECT_FALSE(client.container().read(localDataNoticeProvider).has_value())
        << "nothing was set aside, yet the member is told so";
    splash.hide();
    tmpfs.detach();
  }
}

}  // namespace
}  // namespace halvoren
