// ctest-label: realtime (a private session bus with the recording notification service, on real time)
// The announcement rules on the desktop's real notification path: the notifier, the notifications service
// and the freedesktop facility speak to a recording notification service on a session bus of the test's
// own, which records every Notify and CloseNotification and clicks like a user. The avatar cache lives in a
// temporary folder, and the wait for a picture runs on a fake clock.
#include "app/core/notifications/notification_providers.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/current_user.h"
#include "app/core/config/config_providers.h"
#include "app/core/notifications/desktop_notification_path_test_support.h"
#include "app/core/notifications/notification_picture.h"
#include "app/core/platform/application_icon.h"
#include "app/core/preferences/language_providers.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/storage/media_cache/media_cache_test_support.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/freedesktop_notifications.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

namespace halvoren {
namespace desktop_notification_rules_test {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::AppLifecycleState;
using foundation::testing::spinUntil;

constexpr qint64 kMe = 7;
constexpr qint64 kChoir = 3;    // in the chat list
constexpr qint64 kMuted = 4;    // in the chat list, muted
constexpr qint64 kOther = 8;    // not in the chat list
constexpr qint64 kWithBen = 6;  // a personal chat with Ben
constexpr qint64 kBen = 21;
constexpr qint64 kCleo = 22;  // sings in the choir; the choir's cached roster has her avatar

class OpenChat : public foundation::StateNotifier<std::optional<qint64>> {
 public:
  OpenChat() : StateNotifier(std::nullopt) {}
  void set(std::optional<qint64> id) { setState(id); }
};
inline const auto rulesOpenChatProvider =
    foundation::NotifierProvider<OpenChat>::keepAlive(u"rulesOpenChatProvider"_s);

class DesktopNotificationRulesTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    if (!path_.available()) GTEST_SKIP() << "no dbus-daemon: scripts/install-deps installs it";
    ASSERT_TRUE(path_.start());
    db_ = openDatabase();
    auto events = events_.stream();
    std::vector<foundation::Override> overrides = path_.overrides(
        source_ ? source_ : lifecycle_,
        {{.id = kChoir, .title = u"Choir"_s, .avatarUrl = u"avatars/3/choir.jpg"_s, .avatarSeed = kChoir},
         {.id = kMuted, .title = u"Ushers"_s, .avatarSeed = kMuted, .muted = true},
         {.id = kWithBen, .title = u"Ben"_s, .avatarUrl = u"avatars/21/ben.jpg"_s, .avatarSeed = kBen}});
    overrides.insert(
        overrides.end(),
        {
            appDatabaseProvider.overrideWithValue(db_),
            currentUserIdProvider.overrideWithValue(std::optional<qint64>(kMe)),
            userRealtimeEventsProvider.overrideWith([events](foundation::Ref&) { return events; }),
            openChatIdProvider.overrideWith(
                [](foundation::Ref& ref) { return ref.watch(rulesOpenChatProvider); }),
            foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
            appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::beta)),
            avatarCacheManagerProvider.overrideWithValue(avatarCache_),
            notificationAppIconFileProvider.overrideWithValue(appIconFile_),
            notificationAuthorAvatarProvider.overrideWithValue(
                AuthorAvatarLookup([](qint64 chatId, qint64 userId) -> QCoro::Task<std::optional<QString>> {
                  if (chatId == kChoir && userId == kCleo) co_return u"avatars/22/cleo.jpg"_s;
                  co_return std::nullopt;
                })),
            notificationRouteOpenerProvider.overrideWithValue(
                RouteOpener([this](const QString& location) { opened_.append(location); })),
            notificationWindowRaiserProvider.overrideWithValue(
                WindowRaiser([this](const QString& token) { raised_.append(token); })),
        });
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    ASSERT_TRUE(path_.listen(*container_)) << "the service's capabilities";
  }
  void TearDown() override {
    avatarFiles_->holdReplies = false;
    while (!avatarFiles_->gates.empty()) avatarFiles_->releaseNext(404);
    path_.stop();
    container_.reset();
  }

  uint roundTrip() { return path_.roundTrip(); }
  // What the desktop shows now (the newest record of each id, when open), in the order the ids first came.
  QList<testing::RecordedNotification> live() const {
    QList<uint> ids;
    for (const auto& record : server_.notifications()) {
      if (!ids.contains(record.id)) ids.append(record.id);
    }
    QList<testing::RecordedNotification> shown;
    for (uint id : ids) {
      const auto& records = server_.notifications();
      const auto newest =
          std::find_if(records.rbegin(), records.rend(), [id](const auto& r) { return r.id == id; });
      if (newest->open) shown.append(*newest);
    }
    return shown;
  }

  void publish(const ChatActivityEvent& event) {
    events_.add(event);
    testing::settleDatabase(*db_);
  }
  void setForeground(bool foreground, std::optional<qint64> openChat) {
    container_->read(rulesOpenChatProvider.notifier())->set(openChat);
    lifecycle_->report(foreground ? AppLifecycleState::resumed : AppLifecycleState::paused);
    ASSERT_TRUE(spinUntil(
        [&] {
          const GateContext gate = container_->read(gateContextProvider);
          return gate.foreground == foreground && gate.activeChatId == openChat;
        },
        2s));
  }

  // The avatar thumbnail of `key` as the client fetches it, and where the cache keeps it.
  QString avatarUrl(const QString& key) const {
    return contactAvatarThumbUrl(key, defaultAvatarThumbSize, bases_).value();
  }
  QString cacheAvatar(const QString& key) {
    return foundation::testing::runTask(
               avatarCache_->putFile(avatarUrl(key), avatarCacheKey(key, defaultAvatarThumbSize).value(),
                                     QByteArray("picture of ") + key.toUtf8()))
        .path;
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  QTemporaryDir files_;
  QString appIconFile_ = writeApplicationIconFile(files_.filePath(u"support"_s));
  MediaUrlBases bases_{AppEnvironment(AppEnvironment::beta).apiBaseUrl(),
                       AppEnvironment(AppEnvironment::beta).cdnBaseUrl()};
  std::shared_ptr<testing::FakeFileService> avatarFiles_ = std::make_shared<testing::FakeFileService>();
  std::shared_ptr<CacheManager> avatarCache_ =
      testing::makeTestCacheManager(files_.filePath(u"cache"_s), avatarFiles_, clock_);
  testing::DesktopNotificationPath path_{u"rules-notification-server"_s,
                                         {u"actions"_s, u"body"_s, u"body-markup"_s, u"sound"_s}};
  testing::RecordingNotificationServer& server_ = path_.server();
  const QList<SurfaceChatActivity>& surfaced_ = path_.surfaced();
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<foundation::FakeAppLifecycleSource> lifecycle_ =
      std::make_shared<foundation::FakeAppLifecycleSource>(AppLifecycleState::paused);
  // The window's state as the client reads it; the fake above unless a case gives the platform's own.
  std::shared_ptr<foundation::AppLifecycleSource> source_;
  foundation::StreamController<UserRealtimeEvent> events_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  QStringList opened_;
  QStringList raised_;
};

ChatActivityEvent message(qint64 chatId, qint64 messageId, qint64 sender = 99) {
  ChatActivityEvent event;
  event.chatId = chatId;
  event.preview = u"Hi"_s;
  event.lastMessageId = messageId;
  event.senderId = sender;
  event.senderName = u"Ann"_s;
  return event;
}

ChatActivityEvent saying(ChatActivityEvent event, const QString& preview) {
  event.preview = preview;
  return event;
}

// Every record's id, replaced id, open flag and body, for a failure's message.
QString describe(const QList<testing::RecordedNotification>& records) {
  QStringList lines;
  for (const auto& r : records) {
    lines << u"#%1 replaces %2 %3: %4"_s.arg(r.id)
                 .arg(r.replacesId)
                 .arg(r.open ? u"open"_s : u"closed"_s, r.body);
  }
  return lines.join(u'\n');
}

TEST_F(DesktopNotificationRulesTest, OnlyWhatTheRulesAnnounceReachesTheDesktop) {
  struct Case {
    const char* what;
    bool foreground;
    std::optional<qint64> openChat;
    ChatActivityEvent event;
    bool notified;  // a desktop notification
    bool banner;    // the in-app banner instead
  };
  auto kind = [](ChatActivityEvent event, const QString& k) {
    event.kind = k;
    return event;
  };
  auto type = [](ChatActivityEvent event, const QString& t) {
    event.messageType = t;
    return event;
  };
  const std::vector<Case> cases = {
      {"a message in the background", false, std::nullopt, message(kChoir, 10), true, false},
      {"the user's own message", false, std::nullopt, message(kChoir, 11, kMe), false, false},
      {"the user's own mention", false, std::nullopt, kind(message(kMuted, 12, kMe), u"MENTION"_s), false,
       false},
      {"a system message", false, std::nullopt, type(message(kChoir, 13), u"SYSTEM"_s), false, false},
      {"a muted chat", false, std::nullopt, message(kMuted, 14), false, false},
      {"a mention in a muted chat", false, std::nullopt, kind(message(kMuted, 15), u"MENTION"_s), true,
       false},
      {"one already announced", false, std::nullopt, message(kChoir, 9), false, false},
      {"a clearing event", false, std::nullopt, kind(message(kChoir, 16), u"CLEAR"_s), false, false},
      {"the chat on screen in front", true, kChoir, message(kChoir, 17), false, false},
      {"another chat in front", true, kChoir, message(kOther, 18), false, true},
      {"the chat on top in the background", false, kChoir, message(kChoir, 19), true, false},
  };
  qsizetype notifications = 0;
  QHash<qint64, uint> shownOfChat;  // what each chat's notification is at the service
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setForeground(c.foreground, c.openChat);
    clock_->advance(LocalNotificationsService::replaceInterval);  // a case a while after the one before
    const qsizetype surfacedBefore = surfaced_.size();
    publish(c.event);
    const bool surfaced = surfaced_.size() > surfacedBefore;
    EXPECT_EQ(surfaced, c.notified || c.banner);
    if (surfaced) {
      EXPECT_EQ(surfaced_.last().surface,
                c.banner ? ChatActivitySurface::inAppBanner : ChatActivitySurface::osNotification);
    }
    if (c.notified) {
      ++notifications;
      ASSERT_TRUE(spinUntil([&] { return server_.notifications().size() == notifications; }, 5s));
      EXPECT_EQ(server_.notifications().last().replacesId, shownOfChat.value(c.event.chatId, 0u))
          << "a chat's message replaces the chat's notification";
      shownOfChat.insert(c.event.chatId, server_.notifications().last().id);
    }
  }
  // A last one in the background: once it is recorded, nothing else came in between.
  setForeground(false, std::nullopt);
  publish(message(kOther, 30));
  ASSERT_TRUE(spinUntil([&] { return server_.notifications().size() == notifications + 1; }, 5s));
  EXPECT_EQ(server_.notifications().at(0).summary, u"Choir"_s);
  EXPECT_EQ(server_.notifications().at(1).summary, u"Ushers"_s);
  EXPECT_EQ(server_.notifications().last().summary, u"New message"_s) << "a chat the list has not loaded";
}

TEST_F(DesktopNotificationRulesTest, ANotificationCarriesTheMessageAndItsClickOpensTheChat) {
  ChatActivityEvent event = message(kChoir, 41);
  event.preview = u"<b>Sunday</b> & more"_s;
  publish(event);
  ASSERT_TRUE(spinUntil([&] { return server_.notifications().size() == 1; }, 5s));
  const testing::RecordedNotification shown = server_.notifications().at(0);
  EXPECT_EQ(shown.appName, u"Halvoren"_s);
  EXPECT_EQ(shown.summary, u"Choir"_s);
  EXPECT_EQ(shown.body, u"\u2068Ann\u2069: \u2068&lt;b&gt;Sunday&lt;/b&gt; &amp; more\u2069"_s)
      << "plain text where markup is read";
  EXPECT_EQ(shown.actions, (QStringList{u"default"_s, u"Choir"_s}));
  EXPECT_EQ(shown.hints.value(u"sound-name"_s).toString(), u"message-new-instant"_s);
  EXPECT_EQ(shown.hints.value(u"category"_s).toString(), u"im.received"_s);

  server_.invoke(shown.id, u"default"_s, u"activation-1"_s);
  ASSERT_TRUE(spinUntil([&] { return !opened_.isEmpty(); }, 5s));
  EXPECT_EQ(opened_, QStringList{u"/chat/3"_s});
  EXPECT_EQ(raised_, QStringList{u"activation-1"_s}) << "the window comes forward with the token";
  // The clicked notification is done with: closed, and a second click on it opens nothing.
  ASSERT_TRUE(spinUntil([&] { return server_.closeCalls() == QList<uint>{shown.id}; }, 5s));
  server_.invoke(shown.id, u"default"_s);
  roundTrip();
  EXPECT_EQ(opened_.size(), 1);
}

TEST_F(DesktopNotificationRulesTest, ANotificationShowsTheSendersPictureOrTheApplicationsIcon) {
  const QString appIcon = QUrl::fromLocalFile(appIconFile_).toString();
  ASSERT_FALSE(appIconFile_.isEmpty());
  const QString ben = cacheAvatar(u"avatars/21/ben.jpg"_s);
  const QString cleo = cacheAvatar(u"avatars/22/cleo.jpg"_s);
  const QString choir = cacheAvatar(u"avatars/3/choir.jpg"_s);
  struct Case {
    const char* what;
    ChatActivityEvent event;
    std::optional<QString> picture;  // the file shown as the notification's image
  };
  const std::vector<Case> cases = {
      {"the other person of a personal chat", message(kWithBen, 1, kBen), ben},
      {"a group's author whose avatar the client holds", message(kChoir, 2, kCleo), cleo},
      {"a group's author it knows nothing of: the group's picture", message(kChoir, 3, 99), choir},
      {"a chat without a picture", message(kMuted, 4, 99), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChatActivityEvent event = c.event;
    event.kind = u"MENTION"_s;  // passes in the muted chat too
    const qsizetype before = server_.notifications().size();
    clock_->advance(LocalNotificationsService::replaceInterval);  // a while after the case before
    publish(event);
    ASSERT_TRUE(spinUntil([&] { return server_.notifications().size() == before + 1; }, 5s));
    const testing::RecordedNotification shown = server_.notifications().last();
    EXPECT_EQ(shown.appIcon, appIcon) << "the application's icon with every notification";
    if (c.picture) {
      EXPECT_EQ(shown.hints.value(u"image-path"_s).toString(), QUrl::fromLocalFile(*c.picture).toString());
    } else {
      EXPECT_FALSE(shown.hints.contains(u"image-path"_s));
    }
  }
  EXPECT_TRUE(avatarFiles_->calls.isEmpty()) << "cached pictures are not fetched again";
}

TEST_F(DesktopNotificationRulesTest, APictureNotYetCachedIsAwaitedOnlyBriefly) {
  const QString appIcon = QUrl::fromLocalFile(appIconFile_).toString();
  avatarFiles_->holdReplies = true;

  // Ben's picture arrives within the wait: the notification shows it.
  publish(message(kWithBen, 1, kBen));
  ASSERT_TRUE(spinUntil([&] { return avatarFiles_->gates.size() == 1; }, 5s));
  EXPECT_EQ(avatarFiles_->calls.last().url, avatarUrl(u"avatars/21/ben.jpg"_s));
  clock_->advance(notificationPictureWait - 1ms);
  avatarFiles_->releaseNext(200);
  ASSERT_TRUE(spinUntil([&] { return server_.notifications().size() == 1; }, 5s));
  const QString ben = foundation::testing::runTask(
                          avatarCache_->getFileFromCache(
                              avatarCacheKey(u"avatars/21/ben.jpg"_s, defaultAvatarThumbSize).value()))
                          .value()
                          .path;
  EXPECT_EQ(server_.notifications().last().hints.value(u"image-path"_s).toString(),
            QUrl::fromLocalFile(ben).toString());

  // The choir's picture never comes: the notification waits no longer than the bound, then goes without it.
  publish(message(kChoir, 2, 99));
  ASSERT_TRUE(spinUntil([&] { return avatarFiles_->gates.size() == 1; }, 5s));
  clock_->advance(notificationPictureWait - 1ms);
  roundTrip();
  EXPECT_EQ(server_.notifications().size(), 2) << "only the round trip's marker";
  clock_->advance(1ms);
  ASSERT_TRUE(spinUntil([&] { return server_.notifications().size() == 3; }, 5s));
  const testing::RecordedNotification late = server_.notifications().last();
  EXPECT_EQ(late.summary, u"Choir"_s);
  EXPECT_EQ(late.appIcon, appIcon);
  EXPECT_FALSE(late.hints.contains(u"image-path"_s));
}

// A chat's messages show as one notification on the desktop, the newest with the count of those since the
// chat was read, wherever the service does not fold them itself; another chat's have their own.
TEST_F(DesktopNotificationRulesTest, AChatsMessagesShowAsOneNotificationWithTheNewestAndTheirCount) {
  for (qint64 id = 1; id <= 5; ++id) publish(saying(message(kChoir, id), u"Message %1"_s.arg(id)));
  publish(saying(message(kWithBen, 40, kBen), u"On my way"_s));
  clock_->advance(LocalNotificationsService::replaceInterval);  // the newest waits for the chat's second
  const QString fifth = u"\u2068Ann\u2069: \u2068Message 5\u2069\n5 new messages"_s;
  ASSERT_TRUE(spinUntil(
      [&] {
        const auto shown = live();
        return shown.size() == 2 && shown.at(0).body == fifth;
      },
      5s))
      << describe(server_.notifications()).toStdString();
  const auto shown = live();
  EXPECT_EQ(shown.at(0).summary, u"Choir"_s);
  EXPECT_EQ(shown.at(1).summary, u"Ben"_s);
  EXPECT_EQ(shown.at(1).body, u"\u2068Ann\u2069: \u2068On my way\u2069"_s) << "one message is not counted";
  EXPECT_LE(server_.notifications().size(), 6) << "at most one Notify per message";
}

// A busy chat behind the window: 20 messages in 4 s. The desktop is asked to replace the chat's notification
// at most about once a second (a desktop may slide, sound or flash at each), and what it shows at the end is
// the 20th message with the count of all of them.
TEST_F(DesktopNotificationRulesTest, ABusyChatsNotificationIsReplacedAboutOnceASecond) {
  const qsizetype before = server_.notifications().size();
  auto service = container_->read(localNotificationsServiceProvider);
  // The newest message the service has taken in for the chat (shown, or waiting for its second).
  const auto takenIn = [&] {
    const auto counted = service->counted(kChoir);
    return counted ? counted->messageId : 0;
  };
  for (qint64 id = 1; id <= 20; ++id) {
    publish(saying(message(kChoir, id), u"Message %1"_s.arg(id)));
    // Each message reaches the service before the next comes, as five a second do on a real desktop.
    ASSERT_TRUE(spinUntil([&] { return takenIn() == id; }, 5s)) << "message " << id << " never reached it";
    clock_->advance(std::chrono::milliseconds(200));
  }
  // Within a second of the last message the desktop shows it.
  clock_->advance(LocalNotificationsService::replaceInterval);
  testing::settleDatabase(*db_);
  const QString last = u"\u2068Ann\u2069: \u2068Message 20\u2069\n20 new messages"_s;
  ASSERT_TRUE(spinUntil(
      [&] {
        const auto shown = live();
        return shown.size() == 1 && shown.at(0).body == last;
      },
      5s))
      << "the 20th never showed:\n"
      << describe(server_.notifications().mid(before)).toStdString();
  clock_->advance(2s);
  const uint marker = roundTrip();  // nothing more on its way
  QList<testing::RecordedNotification> calls;
  for (const auto& record : server_.notifications().mid(before)) {
    if (record.id != marker) calls.append(record);
  }
  EXPECT_LE(calls.size(), 5) << "replaced more often than once a second:\n" << describe(calls).toStdString();
  EXPECT_EQ(calls.last().body, last);
}

// 30 messages behind the window, then the chat read to the 17th: the notification counts the 13 after it,
// and the next message makes them 14, as the server counts the chat's unread.
TEST_F(DesktopNotificationRulesTest, AReadShortOfTheNewestLeavesTheCountAtTheMessagesAfterIt) {
  auto service = container_->read(localNotificationsServiceProvider);
  for (qint64 id = 1; id <= 30; ++id) {
    publish(saying(message(kChoir, id), u"Message %1"_s.arg(id)));
    ASSERT_TRUE(spinUntil(
        [&] {
          const auto counted = service->counted(kChoir);
          return counted && counted->messageId == id;
        },
        5s))
        << "message " << id << " never reached the service";
    clock_->advance(100ms);
  }
  const auto showing = [&](const QString& body) {
    return spinUntil(
        [&] {
          const auto shown = live();
          return shown.size() == 1 && shown.at(0).body == body;
        },
        5s);
  };
  clock_->advance(LocalNotificationsService::replaceInterval);
  ASSERT_TRUE(showing(u"\u2068Ann\u2069: \u2068Message 30\u2069\n30 new messages"_s))
      << describe(server_.notifications()).toStdString();

  foundation::testing::runTask(service->cancelForChat(kChoir, 17));
  clock_->advance(LocalNotificationsService::replaceInterval);
  EXPECT_TRUE(showing(u"\u2068Ann\u2069: \u2068Message 30\u2069\n13 new messages"_s))
      << describe(server_.notifications()).toStdString();

  clock_->advance(LocalNotificationsService::replaceInterval);
  publish(saying(message(kChoir, 31), u"Message 31"_s));
  EXPECT_TRUE(showing(u"\u2068Ann\u2069: \u2068Message 31\u2069\n14 new messages"_s))
      << describe(server_.notifications()).toStdString();
  EXPECT_TRUE(server_.closeCalls().isEmpty()) << "what it shows is still news";
  // Written once the service has answered the show, which may come after the desktop shows it.
  std::shared_ptr<KvDao> kv = container_->read(kvDaoProvider);
  int stored = 0;
  EXPECT_TRUE(spinUntil(
      [&] {
        const auto entry = foundation::testing::runTask(
            kv->getString(shownNotificationsKeyPrefix + QString::number(kChoir)));
        stored = parseShownNotification(entry).value_or(ShownChatNotification{}).count;
        return stored == 14;
      },
      5s))
      << "the client's next run goes on from " << stored;
}

TEST_F(DesktopNotificationRulesTest, ReadingTheChatAndSigningOutWithdrawWhatIsShown) {
  publish(saying(message(kChoir, 5), u"Five"_s));
  publish(saying(message(kChoir, 9), u"Nine"_s));
  publish(message(kOther, 20));
  clock_->advance(LocalNotificationsService::replaceInterval);  // the newest waits for the chat's second
  ASSERT_TRUE(spinUntil(
      [&] {
        const auto shown = live();
        return shown.size() == 2 && shown.at(0).body.startsWith(u"\u2068Ann\u2069: \u2068Nine\u2069"_s);
      },
      5s))
      << describe(server_.notifications()).toStdString();
  const uint choir = live().at(0).id;
  const uint other = live().at(1).id;

  // Reading the chat up to message 7 leaves the notification of message 9; reading up to 9 withdraws it.
  auto service = container_->read(localNotificationsServiceProvider);
  foundation::testing::runTask(service->cancelForChat(kChoir, 7));
  EXPECT_TRUE(server_.closeCalls().isEmpty());
  foundation::testing::runTask(service->cancelForChat(kChoir, 9));
  EXPECT_EQ(server_.closeCalls(), QList<uint>{choir});

  // Signing out withdraws what is still shown. The member may have closed one just before: the client's
  // withdrawal of it can cross the member's close on the bus, which is harmless (the desktop has nothing left
  // to close), so it may or may not be among the withdrawn.
  publish(message(kChoir, 10));
  ASSERT_TRUE(spinUntil([&] { return live().size() == 2; }, 5s));
  const uint ten = live().at(1).id;
  EXPECT_EQ(live().at(1).body, u"\u2068Ann\u2069: \u2068Hi\u2069"_s) << "counted anew after the read";
  testing::settleDatabase(*db_);
  server_.dismiss(ten);
  const uint marker = roundTrip();
  testing::settleDatabase(*db_);
  foundation::testing::runTask(service->cancelAllShown());
  const QList<uint> closed = server_.closeCalls();
  QSet<uint> withdrawn(closed.begin() + 1, closed.end());
  withdrawn.remove(ten);
  EXPECT_EQ(withdrawn, (QSet<uint>{other, marker})) << "the sign-out left something shown, or closed another";
  server_.invoke(other, u"default"_s);
  roundTrip();
  EXPECT_TRUE(opened_.isEmpty()) << "a withdrawn notification opens nothing";
}

// The client's window is in front when the client starts, as a member who launches it sees it, and Qt tells
// no change of state until the window loses the focus: a message of another chat is the in-app banner from
// the first one on.
class StartedInFrontRulesTest : public DesktopNotificationRulesTest {
 protected:
  StartedInFrontRulesTest() {
    window_.resize(320, 240);
    window_.show();
    window_.activateWindow();
    inFront_ = QTest::qWaitForWindowActive(&window_) &&
               QTest::qWaitFor([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; });
    source_ = std::make_shared<foundation::QtAppLifecycleSource>();
  }

  QWidget window_;
  bool inFront_ = false;
};

TEST_F(StartedInFrontRulesTest, AMessageOfAnotherChatIsABannerAndNoDesktopNotification) {
  ASSERT_TRUE(inFront_) << "the platform never activated the window";
  publish(message(kChoir, 10));
  ASSERT_TRUE(spinUntil([&] { return !surfaced_.isEmpty(); }, 5s));
  EXPECT_EQ(surfaced_.last().surface, ChatActivitySurface::inAppBanner)
      << "surfaced as a desktop notification while the window was in front";
  roundTrip();
  EXPECT_EQ(server_.notifications().size(), 1) << "only the round trip's marker reached the desktop";
}

}  // namespace
}  // namespace desktop_notification_rules_test
}  // namespace halvoren
