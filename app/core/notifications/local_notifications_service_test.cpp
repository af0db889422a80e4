// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/notifications/local_notifications_service.h"

#include "app/core/notifications/push_route.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/when_all.h"
#include "foundation/ports/fake_desktop_notifications.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::FakeDesktopNotifications;
using foundation::testing::runAsync;

// The key-value table, counting the writes of the chats' shown entries (each one a sync of the disk).
class CountingKv final : public KvDao {
 public:
  using KvDao::KvDao;
  QCoro::Task<> setString(QString key, QString value) override {
    if (key.startsWith(shownNotificationsKeyPrefix)) ++entryWrites;
    return KvDao::setString(std::move(key), std::move(value));
  }
  QCoro::Task<> remove(QString key) override {
    if (key.startsWith(shownNotificationsKeyPrefix)) ++entryWrites;
    return KvDao::remove(std::move(key));
  }
  int entryWrites = 0;
};

class LocalNotificationsServiceTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    kv_ = std::make_shared<CountingKv>(db_, clock_);
    service_ = makeService();
  }
  // A service over the same table, as the client's next run makes it.
  std::shared_ptr<LocalNotificationsService> makeService() {
    return std::make_shared<LocalNotificationsService>(facility_, kv_, clock_, QString(),
                                                       [](int count) { return u"%1 new"_s.arg(count); });
  }
  // A message of the chat at once after the one before.
  void showNow(qint64 chatId, qint64 messageId) {
    runAsync([&]() {
      return service_->show(u"Ann: %1"_s.arg(messageId), chatId,
                            u"chat-activity:%1:%2"_s.arg(chatId).arg(messageId), messageId,
                            u"/chat/%1"_s.arg(chatId), u"Choir"_s);
    });
  }

  // A message of the chat, a while after the one before (a chat's notification is replaced at most once in
  // that while).
  void showMessage(qint64 chatId, qint64 messageId) {
    clock_->advance(LocalNotificationsService::replaceInterval);
    runAsync([&]() {
      return service_->show(u"Ann: Hi"_s, chatId, u"chat-activity:%1:%2"_s.arg(chatId).arg(messageId),
                            messageId, u"/chat/%1"_s.arg(chatId), u"Choir"_s);
    });
  }
  void cancel(qint64 chatId, std::optional<qint64> upTo) {
    runAsync([&]() { return service_->cancelForChat(chatId, upTo); });
  }
  std::optional<QString> stored(qint64 chatId) {
    return runAsync([&]() { return kv_->getString(u"notif.shown.%1"_s.arg(chatId)); });
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<FakeDesktopNotifications> facility_ = std::make_shared<FakeDesktopNotifications>();
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<CountingKv> kv_;
  std::shared_ptr<LocalNotificationsService> service_;
};

// A chat has one notification: each message replaces it with the newest and the count of those since the
// chat was read; another chat has its own.
TEST_F(LocalNotificationsServiceTest, AChatsMessagesReplaceItsOneNotificationWithTheNewestAndTheirCount) {
  for (qint64 message = 1; message <= 5; ++message) showMessage(3, message);
  showMessage(4, 2);
  ASSERT_EQ(facility_->shown.size(), 6);
  const int choir = facility_->shown.at(0).id;
  for (const auto& shown : facility_->shown.mid(0, 5)) EXPECT_EQ(shown.id, choir) << "one notification";
  EXPECT_EQ(facility_->shown.at(0).body, u"Ann: Hi"_s) << "the first alone";
  EXPECT_EQ(facility_->shown.at(4).body, u"Ann: Hi\n5 new"_s);
  EXPECT_EQ(facility_->shown.at(4).payload,
            uR"({"chatId":3,"messageId":5,"route":"/chat/3","eventId":"chat-activity:3:5"})"_s)
      << "its click opens the chat, for the newest message";
  EXPECT_NE(facility_->shown.at(5).id, choir) << "another chat's notification is its own";
  EXPECT_EQ(facility_->shown.at(5).body, u"Ann: Hi"_s);
  EXPECT_EQ(stored(3), std::optional<QString>(u"[5,%1,5,[1,2,3,4,5],5]"_s.arg(choir)));

  showMessage(3, 4);
  EXPECT_EQ(facility_->shown.size(), 6) << "a message no newer than the one shown changes nothing";
}

TEST_F(LocalNotificationsServiceTest, ReadingTheMessageItShowsWithdrawsTheChatsNotification) {
  showMessage(3, 5);
  showMessage(3, 9);
  const int choir = facility_->shown.last().id;

  cancel(3, 7);
  EXPECT_TRUE(facility_->cancelled.isEmpty()) << "it shows message 9, not read yet";
  cancel(3, 9);
  EXPECT_EQ(facility_->cancelled, QList<int>{choir});
  EXPECT_EQ(stored(3), std::nullopt);

  // The count starts again after the read.
  showMessage(3, 10);
  EXPECT_EQ(facility_->shown.last().body, u"Ann: Hi"_s);
  cancel(3, std::nullopt);
  EXPECT_EQ(facility_->cancelled, (QList<int>{choir, choir}));
  EXPECT_EQ(stored(3), std::nullopt);
}

// A read that stops short of the message the notification shows: it counts the messages after the read from
// then on, on the desktop, in the stored entry and in the client's next run.
TEST_F(LocalNotificationsServiceTest, AReadShortOfTheNewestLeavesTheCountAtTheMessagesAfterIt) {
  for (qint64 message = 1; message <= 30; ++message) showMessage(3, message);
  ASSERT_EQ(facility_->shown.size(), 30);
  ASSERT_EQ(facility_->shown.last().body, u"Ann: Hi\n30 new"_s);
  const int choir = facility_->shown.last().id;

  cancel(3, 17);
  EXPECT_TRUE(facility_->cancelled.isEmpty()) << "messages 18 to 30 are still news";
  EXPECT_EQ(facility_->shown.size(), 30) << "replaced sooner than a second after the last";
  clock_->advance(LocalNotificationsService::replaceInterval);
  testing::settleDatabase(*db_);
  ASSERT_EQ(facility_->shown.size(), 31) << "never shown again with its count";
  EXPECT_EQ(facility_->shown.last().id, choir);
  EXPECT_EQ(facility_->shown.last().body, u"Ann: Hi\n13 new"_s);
  EXPECT_EQ(parseShownNotification(stored(3)).value_or(ShownChatNotification{}).count, 13);

  showMessage(3, 31);
  EXPECT_EQ(facility_->shown.last().body, u"Ann: Hi\n14 new"_s);

  // The next run counts on from the stored entry.
  service_ = makeService();
  showMessage(3, 32);
  EXPECT_EQ(facility_->shown.last().body, u"Ann: Hi\n15 new"_s);

  // A run that did not show the message has no text to show again: the wrong count is withdrawn, and the
  // next message shows the right one.
  service_ = makeService();
  cancel(3, 20);
  EXPECT_EQ(facility_->cancelled, QList<int>{choir});
  EXPECT_EQ(parseShownNotification(stored(3)).value_or(ShownChatNotification{}).count, 12);
  showMessage(3, 33);
  EXPECT_EQ(facility_->shown.last().body, u"Ann: Hi\n13 new"_s);

  // A read that takes nothing the notification counts changes nothing.
  const qsizetype shown = facility_->shown.size();
  cancel(3, 20);
  clock_->advance(LocalNotificationsService::replaceInterval);
  testing::settleDatabase(*db_);
  EXPECT_EQ(facility_->shown.size(), shown);
}

// What a chat's entry counts after reads that stop short of its newest message, for chats with up to 200
// messages unread: the entry names only 32 of the oldest and 32 of the newest, so a read that ends among the
// others can only keep counting them.
TEST(ShownChatNotificationTest, AReadShortOfTheNewestCountsWhatComesAfterIt) {
  struct Case {
    const char* what;
    qint64 announced;  // messages 1, 1 + step, … announced one after another
    qint64 step;
    QList<qint64> reads;     // read marks, one after another
    QList<int> countsAfter;  // what the entry counts after each
  };
  const std::vector<Case> cases = {
      {"30 messages read to the 17th", 30, 1, {17}, {13}},
      {"a read before the oldest counted", 30, 1, {0}, {30}},
      {"other chats' messages between", 10, 3, {13, 14, 16}, {5, 5, 4}},
      {"200 read from the oldest", 200, 1, {10, 32, 33}, {190, 168, 168}},
      {"200 read to among the newest", 200, 1, {180, 199}, {20, 1}},
      {"200 read to between the named ends, then on", 200, 1, {100, 150, 170}, {168, 168, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<ShownChatNotification> shown;
    for (qint64 i = 0; i < c.announced; ++i) shown = withAnnounced(shown, 1 + i * c.step, 7);
    ASSERT_EQ(shown->count, c.announced);
    EXPECT_LE(shown->named.size(), 2 * ShownChatNotification::namedAtEachEnd);
    EXPECT_EQ(parseShownNotification(encodeShownNotification(*shown)), shown) << "stored and read back";
    QList<int> counts;
    for (qint64 read : c.reads) {
      shown = afterReadUpTo(*shown, read);
      counts.append(shown->count);
      EXPECT_EQ(parseShownNotification(encodeShownNotification(*shown)), shown)
          << "after the read to " << read;
    }
    EXPECT_EQ(counts, c.countsAfter);
  }
  // An earlier version's entry names no message: a read short of its newest keeps its count.
  const auto earlier = parseShownNotification(u"[30,7,30]"_s);
  ASSERT_TRUE(earlier);
  EXPECT_EQ(afterReadUpTo(*earlier, 17).count, 30);
  EXPECT_EQ(withAnnounced(earlier, 31, 7).count, 31);
}

// A chat at 30 messages a second: its entry is written when the desktop is asked to show or replace the
// notification, not for each message counted meanwhile (each write syncs the disk).
TEST_F(LocalNotificationsServiceTest, ABusyChatWritesItsEntryOnlyWhenTheNotificationIsShown) {
  for (qint64 message = 1; message <= 30; ++message) {
    showNow(3, message);
    clock_->advance(std::chrono::milliseconds(33));
  }
  clock_->advance(LocalNotificationsService::replaceInterval);
  testing::settleDatabase(*db_);
  ASSERT_EQ(facility_->shown.size(), 2) << "the first at once, the newest when the second is over";
  EXPECT_EQ(facility_->shown.last().body, u"Ann: 30\n30 new"_s);
  EXPECT_EQ(kv_->entryWrites, 2);
  EXPECT_EQ(parseShownNotification(stored(3)).value_or(ShownChatNotification{}).count, 30);
}

TEST_F(LocalNotificationsServiceTest, OverlappingShowsOfOneChatCountEveryMessageAndShowOnlyTheNewest) {
  // The later shows start while the first holds the chat's entry; none may overwrite another's count, and of
  // those queued only the newest is asked of the desktop.
  runAsync([&]() -> QCoro::Task<> {
    auto first = service_->show(u"a"_s, 3, u"e5"_s, 5, std::nullopt, std::nullopt);
    auto second = service_->show(u"b"_s, 3, u"e7"_s, 7, std::nullopt, std::nullopt);
    auto third = service_->show(u"c"_s, 3, u"e9"_s, 9, std::nullopt, std::nullopt);
    auto late = service_->show(u"x"_s, 3, u"e8"_s, 8, std::nullopt, std::nullopt);
    co_await std::move(first);
    co_await std::move(second);
    co_await std::move(third);
    co_await std::move(late);
  });
  clock_->advance(LocalNotificationsService::replaceInterval);
  testing::settleDatabase(*db_);
  QStringList bodies;
  for (const auto& shown : facility_->shown) bodies << shown.body;
  EXPECT_EQ(bodies, (QStringList{u"a"_s, u"c\n3 new"_s})) << "message 8 came after 9 and is not news";

  runAsync([&]() -> QCoro::Task<> {
    auto newer = service_->show(u"d"_s, 3, u"e10"_s, 10, std::nullopt, std::nullopt);
    auto reading = service_->cancelForChat(3, 9);
    co_await std::move(newer);
    co_await std::move(reading);
  });
  clock_->advance(LocalNotificationsService::replaceInterval);
  testing::settleDatabase(*db_);
  EXPECT_EQ(facility_->shown.last().body, u"d"_s) << "the read took messages 5 to 9 off the count";
  EXPECT_TRUE(facility_->cancelled.isEmpty()) << "the read stops short of the message shown";
}

TEST_F(LocalNotificationsServiceTest, ShowBuildsTheNotificationAndItsPayload) {
  showMessage(3, (qint64(1) << 31) + 4);
  runAsync([&]() {
    return service_->show(std::nullopt, std::nullopt, u"ev-1"_s, std::nullopt, std::nullopt, std::nullopt);
  });
  ASSERT_EQ(facility_->shown.size(), 2);
  const auto& chat = facility_->shown.at(0);
  EXPECT_EQ(chat.id, notificationIdFor(std::nullopt, u"chat:3"_s))
      << "the chat's id, the same in a later process that withdraws it";
  EXPECT_EQ(chat.title, u"Choir"_s);
  EXPECT_EQ(chat.body, u"Ann: Hi"_s);
  EXPECT_EQ(chat.sound, u"ms-winsoundevent:Notification.IM"_s);
  EXPECT_EQ(chat.groupKey, std::optional<QString>(u"chat:3"_s));
  EXPECT_EQ(
      chat.payload,
      uR"({"chatId":3,"messageId":2147483652,"route":"/chat/3","eventId":"chat-activity:3:2147483652"})"_s);

  const auto& bare = facility_->shown.at(1);
  EXPECT_EQ(bare.title, u"Halvoren"_s);
  EXPECT_EQ(bare.body, u""_s);
  EXPECT_EQ(bare.payload, uR"({"eventId":"ev-1"})"_s);
  EXPECT_EQ(bare.groupKey, std::nullopt);
}

TEST_F(LocalNotificationsServiceTest, AFailedShowIsNotRememberedNorWithdrawn) {
  facility_->failShows = true;
  showMessage(3, 5);
  EXPECT_EQ(stored(3), std::nullopt);
  cancel(3, std::nullopt);
  EXPECT_TRUE(facility_->cancelled.isEmpty());
}

TEST_F(LocalNotificationsServiceTest, ACorruptEntryReadsAsNone) {
  runAsync([&]() { return kv_->setString(u"notif.shown.3"_s, u"[5,\"x\",2]"_s); });
  showMessage(3, 9);
  EXPECT_EQ(facility_->shown.last().body, u"Ann: Hi"_s) << "counted from one";
  EXPECT_EQ(parseShownNotification(stored(3)),
            std::optional(ShownChatNotification{
                .messageId = 9, .notificationId = facility_->shown.last().id, .named = {9}, .unnamedAt = 1}));
  for (const QString& corrupt :
       {u"{\"a\":1}"_s, u"[[5,5],[9,9]]"_s, u"[5,5,0]"_s,
        // Numbers beyond their field make the entry corrupt, not wrapped.
        u"[18446744073709551615,1,1]"_s, u"[5,4294967297,1]"_s, u"[5,1,4294967297]"_s,
        // Named messages out of order, not ending with the newest, more than counted, or the unnamed ones
        // after the newest.
        u"[9,1,3,[7,5,9],3]"_s, u"[9,1,3,[5,7],2]"_s, u"[9,1,2,[5,7,9],3]"_s, u"[9,1,4,[5,9],2]"_s,
        u"[9,1,3,[5,9],\"x\"]"_s, u"[9,1,3,[5,9]]"_s}) {
    EXPECT_EQ(parseShownNotification(corrupt), std::nullopt) << corrupt.toStdString();
  }
}

TEST_F(LocalNotificationsServiceTest, ClicksAndTheLaunchOpenOnlyAllowedRoutes) {
  QStringList opened;
  runAsync([&]() { return service_->init([&](const QString& route) { opened.append(route); }); });
  ASSERT_EQ(facility_->initializations.size(), 1);
  EXPECT_EQ(facility_->initializations.at(0).appUserModelId, u"Halvoren.Desktop"_s);

  facility_->click(uR"({"chatId":17,"route":"/admin"})"_s);
  facility_->click(u"garbage"_s);
  EXPECT_EQ(opened, QStringList{u"/chat/17"_s});

  EXPECT_EQ(runAsync([&]() { return service_->takeLaunchRoute(); }), std::nullopt);
  facility_->launch = uR"({"route":"/tasks"})"_s;
  EXPECT_EQ(runAsync([&]() { return service_->takeLaunchRoute(); }), std::optional<QString>(u"/tasks"_s));
}

TEST_F(LocalNotificationsServiceTest, FacilityFailuresNeverReachTheCaller) {
  facility_->failInitialize = true;
  EXPECT_NO_THROW(runAsync([&]() { return service_->init(); }));
  EXPECT_NO_THROW(runAsync([&]() { return service_->cancelAllShown(); }));
  EXPECT_EQ(facility_->cancelAllCount, 1);
}

}  // namespace
}  // namespace halvoren
