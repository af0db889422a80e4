// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/presentation/screen/chat_screen.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/features/chat/presentation/screen/chat_screen_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren::testing {
namespace {

// A personal chat with Boris (8) whose presence the server answers from the fixture's fields.
class ChatScreenPresenceTest : public ChatScreenTestBase {
 protected:
  void SetUp() override {
    ChatScreenTestBase::SetUp();
    realPresence = true;
    routes[u"GET /api/v1/presence"_s] = [this](const foundation::TransportRequest&) {
      if (presenceDown) return foundation::FakeReply::fail(foundation::HttpErrorKind::connectionError);
      const foundation::Json seen =
          peerLastSeen ? foundation::Json(peerLastSeen->toIso8601String().toStdString()) : foundation::Json();
      return ok(envelope(
          {{"presences",
            foundation::Json::array({{{"userId", kPeer}, {"online", peerOnline}, {"lastSeenAt", seen}}})}}));
    };
  }

  ChatScreen* openChat() {
    ChatScreen* screen = show({.chatId = 1});
    socket.add(CentrifugoConnectionState::connected);  // the socket's stream replays nothing: after show()
    advance(250ms);  // the first presence request goes out after the interest settles
    return screen;
  }
  // Whether the header's avatar paints the green presence dot.
  bool paintsOnlineDot(ChatScreen* screen) {
    auto* avatar = screen->findChild<HalvorenAvatar*>();
    if (!avatar) return false;
    const QImage image = avatar->grab().toImage();
    const QPointF dot(image.width() / image.devicePixelRatio() - 6.5,
                      image.height() / image.devicePixelRatio() - 6.5);
    const QColor painted = image.pixelColor((dot * image.devicePixelRatio()).toPoint());
    return painted == kitColors(avatar).green;
  }

  bool peerOnline = true;
  std::optional<foundation::DateTime> peerLastSeen;
  bool presenceDown = false;
};

// The words under the peer's name follow the time since they left while the chat stays open.
TEST_F(ChatScreenPresenceTest, AnOpenChatCountsTheMinutesSinceThePeerLeft) {
  ChatScreen* screen = openChat();
  ASSERT_EQ(screen->shownSubtitle(), u"online"_s);
  ASSERT_TRUE(paintsOnlineDot(screen));

  peerOnline = false;
  peerLastSeen = clock->now();  // Boris quits
  advance(45s);                 // the next poll
  EXPECT_EQ(screen->shownSubtitle(), u"last seen recently"_s);
  EXPECT_FALSE(paintsOnlineDot(screen));

  advance(16s);  // 61 s since he left
  EXPECT_EQ(screen->shownSubtitle(), u"last seen 1 minute ago"_s);
  advance(60s);
  EXPECT_EQ(screen->shownSubtitle(), u"last seen 2 minutes ago"_s);
  advance(58min);
  EXPECT_EQ(screen->shownSubtitle(), u"last seen 1 hour ago"_s);
}

// Presence that cannot be had is not shown as "online": the header says that it is connecting, and the
// peer's state comes back with the connection.
TEST_F(ChatScreenPresenceTest, WithoutTheServerTheHeaderSaysConnectingInsteadOfOnline) {
  struct Case {
    const char* what;
    std::function<void()> lose;
    std::function<void()> regain;
  };
  const std::vector<Case> cases = {
      {"the presence request fails",
       [this] {
         presenceDown = true;
         advance(45s);
       },
       [this] {
         presenceDown = false;
         advance(45s);
       }},
      {"the realtime connection drops",
       [this] {
         socket.add(CentrifugoConnectionState::connecting);
         settle();
       },
       [this] {
         socket.add(CentrifugoConnectionState::connected);
         settle();
       }},
  };
  ChatScreen* screen = openChat();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(screen->shownSubtitle(), u"online"_s);
    c.lose();
    EXPECT_EQ(screen->shownSubtitle(), u"Connecting…"_s);
    EXPECT_FALSE(paintsOnlineDot(screen)) << "the green dot outlived the connection";
    c.regain();
    EXPECT_EQ(screen->shownSubtitle(), u"online"_s);
    EXPECT_TRUE(paintsOnlineDot(screen));
  }
}

// A screen reader is told the connection went as the header says so, once however long it stays away (the
// presence asked again, the socket trying again), and again at the next loss; its return and the first
// look at the chat say nothing. In the chat's language.
TEST_F(ChatScreenPresenceTest, TheHeadersConnectingIsSaidOnceAsTheConnectionGoes) {
  struct Case {
    const char* what;
    QLocale::Language language;
    std::function<void()> lose;
    std::function<void()> regain;
    QString said;
  };
  const auto dropSocket = [this] {
    socket.add(CentrifugoConnectionState::connecting);
    settle();
    socket.add(CentrifugoConnectionState::disconnected);
    settle();
    socket.add(CentrifugoConnectionState::connecting);
    settle();
  };
  const auto reconnect = [this] {
    socket.add(CentrifugoConnectionState::connected);
    settle();
  };
  const std::vector<Case> cases = {
      {"the presence request fails", QLocale::English,
       [this] {
         presenceDown = true;
         advance(45s);
         advance(45s);  // and again at the next poll
       },
       [this] {
         presenceDown = false;
         advance(45s);
       },
       u"Connecting…"_s},
      {"the realtime connection drops", QLocale::English, dropSocket, reconnect, u"Connecting…"_s},
      {"the realtime connection drops, in Russian", QLocale::Russian, dropSocket, reconnect,
       u"Соединение…"_s},
  };
  AccessibleEventRecorder heard;
  ChatScreen* screen = openChat();
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList()) << "the chat as it opens";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen->window()->setLocale(QLocale(c.language));
    settle();
    heard.clear();
    c.lose();
    EXPECT_EQ(heard.names(QAccessible::Alert), QStringList{c.said});
    EXPECT_EQ(heard.names(QAccessible::Focus), QStringList()) << "the keyboard stays where it was";
    heard.clear();
    c.regain();
    ASSERT_NE(screen->shownSubtitle(), c.said);
    EXPECT_EQ(heard.names(QAccessible::Alert), QStringList()) << "the return says nothing";
  }
}

}  // namespace
}  // namespace halvoren::testing
