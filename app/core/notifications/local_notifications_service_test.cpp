// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/notifications/local_notifications_service.h"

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
    kv_ = std::make_shared<KvDao>(db_, std::make_shared<foundation::FakeClock>());
    service_ = std::make_shared<LocalNotificationsService>(facility_, kv_);
  }

  void showMessage(qint64 chatId, qint64 messageId) {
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

  std::shared_ptr<FakeDesktopNotifications> facility_ = std::make_shared<FakeDesktopNotifications>();
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<KvDao> kv_;
  std::shared_ptr<LocalNotificationsService> service_;
};

TEST_F(LocalNotificationsServiceTest, ReadingUpToAMessageWithdrawsOnlyTheOlderNotifications) {
  showMessage(3, 5);
  showMessage(3, 9);
  ASSERT_EQ(stored(3), std::optional<QString>(u"[[5,5],[9,9]]"_s));

  cancel(3, 7);
  EXPECT_EQ(facility_->cancelled, QList<int>{5});
  EXPECT_EQ(stored(3), std::optional<QString>(u"[[9,9]]"_s));

  cancel(3, std::nullopt);
  EXPECT_EQ(facility_->cancelled, (QList<int>{5, 9}));
  EXPECT_EQ(stored(3), std::nullopt);
}

TEST_F(LocalNotificationsServiceTest, OverlappingShowsOfOneChatKeepEveryPair) {
  // Both shows start before either has read the chat's list; neither may overwrite the other's pair.
  runAsync([&]() -> QCoro::Task<> {
    auto first = service_->show(u"a"_s, 3, u"e5"_s, 5, std::nullopt, std::nullopt);
    auto second = service_->show(u"b"_s, 3, u"e9"_s, 9, std::nullopt, std::nullopt);
    auto cancelling = service_->cancelForChat(3, 5);
    co_await std::move(first);
    co_await std::move(second);
    co_await std::move(cancelling);
  });
  EXPECT_EQ(facility_->cancelled, QList<int>{5});
  EXPECT_EQ(stored(3), std::optional<QString>(u"[[9,9]]"_s));
}

TEST_F(LocalNotificationsServiceTest, ShowBuildsTheNotificationAndItsPayload) {
  showMessage(3, (qint64(1) << 31) + 4);
  runAsync([&]() {
    return service_->show(std::nullopt, std::nullopt, u"ev-1"_s, std::nullopt, std::nullopt, std::nullopt);
  });
  ASSERT_EQ(facility_->shown.size(), 2);
  const auto& chat = facility_->shown.at(0);
  EXPECT_EQ(chat.id, 4);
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

TEST_F(LocalNotificationsServiceTest, ACorruptListReadsAsEmpty) {
  runAsync([&]() { return kv_->setString(u"notif.shown.3"_s, u"[[5,\"x\"]]"_s); });
  showMessage(3, 9);
  EXPECT_EQ(stored(3), std::optional<QString>(u"[[9,9]]"_s));
  EXPECT_TRUE(parseShownNotifications(u"{\"a\":1}"_s).isEmpty());
  // Numbers beyond their field make the list corrupt, not wrapped.
  EXPECT_TRUE(parseShownNotifications(u"[[18446744073709551615,1]]"_s).isEmpty());
  EXPECT_TRUE(parseShownNotifications(u"[[5,4294967297]]"_s).isEmpty());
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
