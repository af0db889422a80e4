// ctest-label: realtime (the local database answers from its own thread)
// An incoming message's banner over an open chat whose top carries its controls: the top bar, the pinned
// message's strip with the button that lists the pins, or the search bar in their place. A banner at rest
// leaves all of them uncovered, so a hand's click on the pins list button, made just after a message came,
// opens the pins list and not the banner's chat.
#include "app/features/chat/presentation/screen/chat_screen_test_support.h"

#include "app/core/ui/banners/incoming_message_banner.h"
#include "app/core/ui/feedback/toast_entry.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/chat/presentation/composer/chat_app_bar.h"
#include "app/features/chat/presentation/composer/chat_search_bar.h"
#include "app/features/chat/presentation/screen/chat_pinned_banner.h"

#include <QtTest/QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren::testing {
namespace {

class ChatScreenBannerTest : public ChatScreenTestBase {
 protected:
  void SetUp() override {
    ChatScreenTestBase::SetUp();
    routes[u"GET /api/v1/chats/1/pins"_s] = [](auto&) {
      foundation::Json pin = {{"messageId", 10},
                              {"type", "TEXT"},
                              {"preview", "Rehearsal moved to Thursday"},
                              {"pinnedAt", "2026-03-01T10:00:00.000Z"},
                              {"sentAt", "2026-03-01T09:00:00.000Z"},
                              {"scope", "ALL"}};
      return ok(envelope(foundation::Json::array({pin})));
    };
  }

  // A message of another chat comes: its banner, as the root view presents it.
  void messageOfAnotherChat() {
    showIncomingMessageBannerVia(AppOverlay::of(screen_),
                                 {.title = u"Ushers"_s,
                                  .body = u"Ben: Doors open at six, the side entrance as last week"_s,
                                  .chatId = 2,
                                  .avatarSeed = 2},
                                 [this] { openedChats.append(2); });
  }
  QRect inWindow(const QWidget* w) const {
    return QRect(window_.mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->size());
  }
  // A press held as a hand holds it, where the system delivers it: to whatever lies under the point.
  void handClick(QPoint at) {
    QTest::mousePress(window_.windowHandle(), Qt::LeftButton, {}, at);
    clock->advance(150ms);
    QTest::mouseRelease(window_.windowHandle(), Qt::LeftButton, {}, at);
    settleScreen();
  }

  QList<qint64> openedChats;
};

TEST_F(ChatScreenBannerTest, ABannerAtRestLeavesTheChatsTopStripsUncovered) {
  struct Case {
    const char* what;
    QSize window;
    bool search;
  };
  const std::vector<Case> cases = {
      {"a chat with a pinned message", QSize(700, 800), false},
      {"a wide window", QSize(1280, 800), false},
      {"a narrow window", QSize(400, 700), false},
      {"the chat's search open", QSize(700, 800), true},
  };
  ChatScreen* screen = show({.chatId = 1});
  ASSERT_TRUE(screen->isPinnedBannerShown()) << "the pin did not load";
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.what);
    window_.resize(tc.window);
    screen->setGeometry(window_.rect());
    if (tc.search) screen->openSearch();
    settleScreen();
    messageOfAnotherChat();
    clock->advance(700ms);
    settleScreen();
    ToastEntry* entry = ToastEntry::current(screen);
    ASSERT_NE(entry, nullptr) << "no banner shows";
    const QRect banner = inWindow(entry);
    // The search bar takes the place of the top bar and the pinned strip while it shows.
    const QList<const QWidget*> strips =
        tc.search ? QList<const QWidget*>{screen->searchBar()}
                  : QList<const QWidget*>{screen->appBar(), screen->pinnedBanner()};
    for (const QWidget* strip : strips) {
      ASSERT_TRUE(strip->isVisible()) << strip->objectName().toStdString() << " is not on screen";
      const QRect r = inWindow(strip);
      EXPECT_FALSE(banner.intersects(r))
          << "the banner " << banner.x() << ',' << banner.y() << ' ' << banner.width() << 'x'
          << banner.height() << " lies over " << strip->objectName().toStdString() << ' ' << r.x() << ','
          << r.y() << ' ' << r.width() << 'x' << r.height();
    }
    EXPECT_TRUE(QRect(QPoint(0, 0), tc.window).contains(banner)) << "wholly inside the window";
    if (tc.search) screen->closeSearch();
    entry->removeNow();
    settleScreen();
  }
}

TEST_F(ChatScreenBannerTest, AClickOnThePinsListButtonJustAfterAMessageOpensThePinsList) {
  ChatScreen* screen = show({.chatId = 1});
  ASSERT_TRUE(screen->isPinnedBannerShown()) << "the pin did not load";
  auto* list = screen->pinnedBanner()->findChild<QWidget*>(u"chat-pinned-banner-list"_s);
  ASSERT_NE(list, nullptr);
  const QPoint button = inWindow(list).center();

  // Each message of the chat gives its banner its time anew: the button must stay reachable all along.
  for (int message = 0; message < 3; ++message) {
    messageOfAnotherChat();
    clock->advance(700ms);
    settleScreen();
  }
  handClick(button);
  EXPECT_TRUE(openedChats.isEmpty()) << "the click opened the banner's chat";
  const QWidget* pins = window_.findChild<QWidget*>(u"pinned-messages"_s);
  EXPECT_TRUE(pins && pins->isVisible()) << "the pins list did not open";
}

}  // namespace
}  // namespace halvoren::testing
