// ctest-label: realtime (a private session bus with the recording notification service, on real time)
// An open chat and the desktop's notifications together: the chat's controller, the desktop notifier, the
// notifications service and the freedesktop facility speaking to a recording notification service on a
// session bus of the test's own. A chat that stays mounted while the member is elsewhere (the window behind
// another, another section in front) marks nothing read and takes back no notification until the member is
// in front of it again.
#include "app/core/notifications/desktop_notification_path_test_support.h"
#include "app/features/chat/application/conversation/chat_controller_test_support.h"

namespace halvoren {
namespace {

using foundation::Json;
using foundation::testing::spinUntil;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using testing::kMarkRead;

class OpenChatNotificationRulesTest : public testing::ChatControllerTestBase {
 protected:
  void SetUp() override {
    ChatControllerTestBase::SetUp();
    if (!path_.available()) GTEST_SKIP() << "no dbus-daemon: scripts/install-deps installs it";
    ASSERT_TRUE(path_.start());
    std::vector<foundation::Override> all = overrides();
    for (foundation::Override& o : path_.overrides(lifecycle_, {{.id = 1, .title = u"Ben"_s}}))
      all.push_back(std::move(o));
    container = std::make_unique<foundation::ProviderContainer>(std::move(all));
    ASSERT_TRUE(path_.listen(*container)) << "the service's capabilities";
  }
  void TearDown() override {
    path_.stop();
    ChatControllerTestBase::TearDown();
  }

  // A message of the peer as it reaches the client: announced on the user's channel first, delivered on the
  // chat's own after.
  void announce(qint64 id) {
    publishUser(Json({{"event", "chat.activity"},
                      {"chatId", 1},
                      {"lastMessageId", id},
                      {"senderId", kPeer},
                      {"senderName", "Ben"},
                      {"preview", "hi"}})
                    .dump()
                    .c_str());
  }
  void deliver(qint64 id) {
    publish(Json({{"event", "message.created"},
                  {"id", id},
                  {"chatId", 1},
                  {"senderId", kPeer},
                  {"type", "TEXT"},
                  {"content", "hi"}})
                .dump()
                .c_str());
  }
  void roundTrip() { path_.roundTrip(); }
  // The chat's notifications the service was asked to close (the round trips' markers left out).
  QList<uint> withdrawn() const {
    QList<uint> closed;
    for (uint id : server_.closeCalls()) {
      for (const testing::RecordedNotification& n : server_.notifications()) {
        if (n.id == id && n.summary == u"Ben"_s) closed.append(id);
      }
    }
    return closed;
  }
  // The window in front or behind, its route on the chat or elsewhere, as the platform and the screens tell.
  void stand(bool inFront, std::optional<qint64> chat) {
    lifecycle_->report(inFront ? AppLifecycleState::resumed : AppLifecycleState::paused);
    showOnScreen(inFront, chat);
  }

  testing::DesktopNotificationPath path_{u"open-chat-notification-server"_s};
  testing::RecordingNotificationServer& server_ = path_.server();
  const QList<SurfaceChatActivity>& surfaced_ = path_.surfaced();
  std::shared_ptr<foundation::FakeAppLifecycleSource> lifecycle_ =
      std::make_shared<foundation::FakeAppLifecycleSource>(AppLifecycleState::resumed);
};

TEST_F(OpenChatNotificationRulesTest, WhatTheMemberSeesIsMarkedReadAndOnlyThenWithdrawn) {
  struct Case {
    const char* what;
    bool inFront;                    // the window is the active one
    std::optional<qint64> onScreen;  // the chat the route shows (none: another section in front)
    bool notified;                   // a desktop notification for the message
    bool banner;                     // the in-app banner instead
  };
  const std::vector<Case> cases = {
      {"the chat on screen in front", true, 1, false, false},
      {"the chat open and the window inactive", false, 1, true, false},
      {"the chat mounted and another section in front", true, std::nullopt, false, true},
      {"the chat mounted, another section in front and the window inactive", false, std::nullopt, true,
       false},
  };
  serveHistory({msg(10, 10, kPeer)});
  open();
  ASSERT_EQ(count(kMarkRead), 1) << "the first page, on screen";
  qint64 id = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++id;
    clock->advance(1s);  // past the second that follows the previous mark
    stand(c.inFront, c.onScreen);
    const qsizetype shown = server_.notifications().size();
    const qsizetype surfaced = surfaced_.size();
    const int marks = count(kMarkRead);
    const qsizetype closed = withdrawn().size();
    announce(id);
    if (c.notified) {
      ASSERT_TRUE(spinUntil([&] { return server_.notifications().size() == shown + 1; }, 5s));
      EXPECT_EQ(server_.notifications().last().summary, u"Ben"_s);
    }
    deliver(id);
    roundTrip();
    EXPECT_EQ(surfaced_.size() > surfaced, c.notified || c.banner);
    if (c.banner) {
      EXPECT_EQ(surfaced_.last().surface, ChatActivitySurface::inAppBanner);
    }
    const bool seen = c.inFront && c.onScreen == 1;
    EXPECT_EQ(withdrawn().size(), closed) << "nothing is taken back that the member has not seen";
    ASSERT_EQ(count(kMarkRead), marks + (seen ? 1 : 0)) << "a read mark only for what is on screen in front";
    if (seen) {
      EXPECT_EQ(lastBody(kMarkRead), Json({{"messageId", id}}));
      continue;
    }

    // The member comes back to the chat: the read mark goes out once, and the notification goes with it.
    stand(true, 1);
    EXPECT_EQ(count(kMarkRead), marks + 1);
    EXPECT_EQ(lastBody(kMarkRead), Json({{"messageId", id}}));
    if (c.notified) {
      const uint notification = server_.notifications().at(shown).id;
      ASSERT_TRUE(spinUntil([&] { return withdrawn().mid(closed) == QList<uint>{notification}; }, 5s));
    }
    stand(false, 1);
    stand(true, 1);
    EXPECT_EQ(count(kMarkRead), marks + 1) << "once: nothing new came meanwhile";
  }
}

}  // namespace
}  // namespace halvoren
