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

class LocalNotificationsServiceTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    kv_ = std::make_shared<KvDao>(db_, clock_);
    service_ = std::make_shared<LocalNotificationsService>(facility_, kv_, clock_, QString(),
                                                           [](int count) { return u"%1 new"_s.arg(count); });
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
  std::shared_ptr<KvDao> kv_;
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
  EXPECT_EQ(stored(3), std::optional<QString>(u"[5,%1,5]"_s.arg(choir)));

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
  EXPECT_EQ(facility_->shown.last().body, u"d\n4 new"_s);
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
            std::optional(ShownChatNotification{9, facility_->shown.last().id, 1}));
  for (const QString& corrupt :
       {u"{\"a\":1}"_s, u"[[5,5],[9,9]]"_s, u"[5,5,0]"_s,
        // Numbers beyond their field make the entry corrupt, not wrapped.
        u"[18446744073709551615,1,1]"_s, u"[5,4294967297,1]"_s, u"[5,1,4294967297]"_s}) {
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
