// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/notifications/notification_providers.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/current_user.h"
#include "app/core/notifications/push_route.h"
#include "app/core/preferences/language_providers.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/di/provider_container.h"
#include "foundation/ports/fake_desktop_notifications.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::AppLifecycleState;
using foundation::testing::spinUntil;

constexpr qint64 kSignedInUser = 7;

class OpenChat : public foundation::StateNotifier<std::optional<qint64>> {
 public:
  OpenChat() : StateNotifier(std::nullopt) {}
  void set(std::optional<qint64> id) { setState(id); }
};
inline const auto testOpenChatProvider =
    foundation::NotifierProvider<OpenChat>::keepAlive(u"testOpenChatProvider"_s);

ChatActivityEvent activityMessage(qint64 chatId, qint64 messageId, qint64 sender = 99) {
  ChatActivityEvent event;
  event.chatId = chatId;
  event.preview = u"Hi"_s;
  event.lastMessageId = messageId;
  event.senderId = sender;
  event.senderName = u"Ann"_s;
  return event;
}

class DesktopMessageNotifierTest : public testing::DbTestBase {
 protected:
  void SetUp() override { db_ = openDatabase(); }
  void TearDown() override {
    subscription_.cancel();
    container_.reset();
  }

  void start(QLocale system = QLocale(QLocale::German, QLocale::Germany)) {
    auto events = events_.stream();
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        appDatabaseProvider.overrideWithValue(db_),
        desktopNotificationsProvider.overrideWithValue(facility_),
        initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"1"_s)),
        currentUserIdProvider.overrideWithValue(std::optional<qint64>(kSignedInUser)),
        userRealtimeEventsProvider.overrideWith([events](foundation::Ref&) { return events; }),
        appLifecycleSourceProvider.overrideWithValue(lifecycle_),
        systemLocaleProvider.overrideWithValue(system),
        openChatIdProvider.overrideWith([](foundation::Ref& ref) { return ref.watch(testOpenChatProvider); }),
        chatListRowsProvider.overrideWithValue(std::optional<QList<ChatRowSummary>>(
            QList<ChatRowSummary>{{.id = 3, .title = u"Choir"_s, .avatarSeed = 3}})),
        notificationRouteOpenerProvider.overrideWithValue(
            RouteOpener([this](const QString& location) { opened_.append(location); })),
    });
    subscription_ = container_->listen(
        desktopMessageNotifierProvider,
        [this](const auto&, const std::optional<SurfaceChatActivity>& activity) {
          if (activity) surfaced_.append(*activity);
        },
        true);
    // The notification service is initialised once the signed-in user is known.
    ASSERT_TRUE(spinUntil([&] { return !facility_->initializations.isEmpty(); }, 5s));
  }

  void publish(const ChatActivityEvent& event) {
    events_.add(event);
    // The event, and a desktop notification it may raise, land once the notifier's reads are done.
    testing::settleDatabase(*db_);
  }
  void setSession(AuthState state) {
    container_->read(authStateControllerProvider.notifier())->setState(state);
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<foundation::FakeDesktopNotifications> facility_ =
      std::make_shared<foundation::FakeDesktopNotifications>();
  std::shared_ptr<foundation::FakeAppLifecycleSource> lifecycle_ =
      std::make_shared<foundation::FakeAppLifecycleSource>(AppLifecycleState::paused);
  foundation::StreamController<UserRealtimeEvent> events_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription subscription_;
  QList<SurfaceChatActivity> surfaced_;
  QStringList opened_;
};

TEST_F(DesktopMessageNotifierTest, InTheBackgroundAMessageBecomesADesktopNotification) {
  start();
  publish(activityMessage(3, 41));
  ASSERT_EQ(facility_->shown.size(), 1);
  const auto& shown = facility_->shown.at(0);
  EXPECT_EQ(shown.title, u"Choir"_s);
  EXPECT_EQ(shown.body, u"\u2068Ann\u2069: \u2068Hi\u2069"_s);
  EXPECT_EQ(shown.id, notificationIdFor(std::nullopt, u"chat:3"_s)) << "the chat's one notification";
  EXPECT_EQ(shown.payload,
            uR"({"chatId":3,"messageId":41,"route":"/chat/3","eventId":"chat-activity:3:41"})"_s);
  ASSERT_EQ(surfaced_.size(), 1);
  EXPECT_EQ(surfaced_.at(0).surface, ChatActivitySurface::osNotification);

  // An older message after it was announced, and the user's own message, stay silent.
  publish(activityMessage(3, 40));
  publish(activityMessage(3, 42, kSignedInUser));
  EXPECT_EQ(facility_->shown.size(), 1);
}

TEST_F(DesktopMessageNotifierTest, FallbackTitleFollowsTheLanguageRussianWhenUnsupported) {
  struct Case {
    QLocale system;
    QString expected;
  };
  const std::vector<Case> cases = {
      {QLocale(QLocale::German, QLocale::Germany), u"Новое сообщение"_s},
      {QLocale(QLocale::English, QLocale::UnitedStates), u"New message"_s},
      {QLocale(QLocale::Russian, QLocale::Russia), u"Новое сообщение"_s},
  };
  qint64 message = 0;
  for (const auto& c : cases) {
    subscription_.cancel();
    container_.reset();
    facility_ = std::make_shared<foundation::FakeDesktopNotifications>();
    start(c.system);
    // Not in the loaded chat list: no title. A newer message each time, as the database stays.
    publish(activityMessage(55, ++message));
    ASSERT_EQ(facility_->shown.size(), 1);
    EXPECT_EQ(facility_->shown.at(0).title, c.expected) << c.system.name().toStdString();
  }
}

TEST_F(DesktopMessageNotifierTest, NothingForTheOpenChatInFrontABannerForAnother) {
  start();
  lifecycle_->report(AppLifecycleState::resumed);
  container_->read(testOpenChatProvider.notifier())->set(3);
  ASSERT_TRUE(spinUntil([&] { return container_->read(gateContextProvider).isViewing(3); }, 1s));

  publish(activityMessage(3, 41));
  EXPECT_TRUE(surfaced_.isEmpty());

  publish(activityMessage(8, 50));
  ASSERT_EQ(surfaced_.size(), 1);
  EXPECT_EQ(surfaced_.at(0).surface, ChatActivitySurface::inAppBanner);
  EXPECT_TRUE(facility_->shown.isEmpty());

  // The same chat on top while the client is in the background is announced.
  lifecycle_->report(AppLifecycleState::paused);
  ASSERT_TRUE(spinUntil([&] { return !container_->read(gateContextProvider).foreground; }, 1s));
  publish(activityMessage(3, 42));
  EXPECT_EQ(facility_->shown.size(), 1);
}

TEST_F(DesktopMessageNotifierTest, ClickedRoutesOpenOnlyWhileAuthenticated) {
  start();
  facility_->click(uR"({"chatId":3,"route":"/chat/3"})"_s);
  EXPECT_EQ(opened_, QStringList{u"/chat/3"_s});

  setSession(AuthState::sessionResolving());
  facility_->click(uR"({"chatId":4})"_s);
  setSession(AuthState::unauthenticated());
  facility_->click(uR"({"chatId":5})"_s);
  setSession(AuthState::authenticated(u"1"_s));
  EXPECT_EQ(opened_, QStringList{u"/chat/3"_s});
}

TEST_F(DesktopMessageNotifierTest, ForegroundStateIsMirroredIntoTheKeyValueTable) {
  start();
  container_->read(foregroundStateSyncProvider);
  container_->read(testOpenChatProvider.notifier())->set(12);
  auto kv = container_->read(kvDaoProvider);
  auto chatId = [&] {
    return foundation::testing::runAsync([&]() { return kv->getString(foregroundChatIdKey); });
  };
  ASSERT_TRUE(spinUntil([&] { return chatId() == std::optional<QString>(u"12"_s); }, 5s));
  container_->read(testOpenChatProvider.notifier())->set(std::nullopt);
  EXPECT_TRUE(spinUntil([&] { return chatId() == std::nullopt; }, 5s));
  EXPECT_TRUE(foundation::testing::runAsync([&]() { return kv->getString(foregroundAtMsKey); }).has_value());
}

}  // namespace
}  // namespace halvoren
