// Presence as the other user sees it: with both demo users signed in, the second one's open chat with the
// first says "online" under the name; once the first user quits, it says "last seen …" within a minute, and
// once the server is out of reach, it stops saying "online" within one presence poll.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>

namespace presence_e2e_test {
namespace {

constexpr int kPersonalChatId = 1;
const QString kChatRow = QStringLiteral("chat-list-rows/row-chat-row-%1").arg(kPersonalChatId);
// The chat's title island speaks the name and the line under it: "Demo User, online".
const QString kTitle = QStringLiteral("chat-app-bar-title");
// How often the client asks the server who is online.
constexpr int kPresencePollMs = 45000;

class PresenceE2ETest : public TwoClientE2ETest {
 protected:
  PresenceE2ETest() : TwoClientE2ETest(QStringLiteral("presence")) {}

  // Whether the second user's chat header says `line` under the name (or, with `says` false, no longer says
  // it) within `limitMs`. A key that does nothing (Shift) makes the client list its window again, with what
  // the header says then.
  bool headerSays(ClientRun& b, const QString& line, int limitMs, bool says = true) {
    return eventually(
        [&] {
          const qsizetype from = b.traceLines();
          if (!displayB_.key(QStringLiteral("shift")) || !b.waitForListingAfterInput(from, 5000))
            return false;
          const std::optional<QString> title = b.spokenName(kTitle);
          return title && title->contains(QStringLiteral(", ") + line) == says;
        },
        limitMs);
  }

  // Both users signed in, the second one in their personal chat, whose header says the first is online.
  void signInAndOpenTheChatWithThePeerOnline(ClientRun& a, ClientRun& b) {
    ASSERT_TRUE(a.start() && b.start());
    ASSERT_TRUE(stepsA_.signIn(a, kDemoPhoneDigits, kDemoPhone));
    ASSERT_TRUE(stepsB_.signIn(b, kSecondDemoPhoneDigits, kSecondDemoPhone));
    ASSERT_TRUE(stepsB_.clickOn(b, kChatRow));
    ASSERT_TRUE(b.waitForSettledWidget(kTitle)) << E2ESteps::describe(b);
    ASSERT_TRUE(headerSays(b, QStringLiteral("online"), 30000))
        << b.spokenName(kTitle).value_or(QStringLiteral("-")).toStdString() << E2ESteps::describe(b);
  }
};

TEST_F(PresenceE2ETest, TheOtherUserIsOnlineAndLastSeenAfterQuitting) {
  ClientRun a(homeA_.path(), QStringLiteral("a"), backend_, displayA_, ClientRun::Keyring::none);
  ClientRun b(homeB_.path(), QStringLiteral("b"), backend_, displayB_, ClientRun::Keyring::none);
  signInAndOpenTheChatWithThePeerOnline(a, b);
  if (HasFatalFailure()) return;
  stepsB_.keep(b, QStringLiteral("1-online"));

  ASSERT_TRUE(stepsA_.quit(a));
  QElapsedTimer sinceQuit;
  sinceQuit.start();
  ASSERT_TRUE(headerSays(b, QStringLiteral("last seen"), 60000))
      << b.spokenName(kTitle).value_or(QStringLiteral("-")).toStdString() << E2ESteps::describe(b);
  EXPECT_LE(sinceQuit.elapsed(), 60000);
  stepsB_.keep(b, QStringLiteral("2-last-seen"));
}

// The server stops answering while the first user is still signed in: the second one's header cannot know
// whether they are there, and stops saying so within one poll of who is online.
TEST_F(PresenceE2ETest, TheOtherUserIsNoLongerShownOnlineOnceTheServerIsOutOfReach) {
  ClientRun a(homeA_.path(), QStringLiteral("a-unreachable"), backend_, displayA_, ClientRun::Keyring::none);
  ClientRun b(homeB_.path(), QStringLiteral("b-unreachable"), backend_, displayB_, ClientRun::Keyring::none);
  signInAndOpenTheChatWithThePeerOnline(a, b);
  if (HasFatalFailure()) return;
  stepsB_.keep(b, QStringLiteral("3-online-before-the-server-goes"));

  ASSERT_TRUE(backend_.setReachable(false));
  QElapsedTimer sinceUnreachable;
  sinceUnreachable.start();
  EXPECT_TRUE(headerSays(b, QStringLiteral("online"), kPresencePollMs, false))
      << "the header still says the peer is online after a poll with the server out of reach: "
      << b.spokenName(kTitle).value_or(QStringLiteral("-")).toStdString() << "\n"
      << E2ESteps::describe(b);
  EXPECT_LE(sinceUnreachable.elapsed(), kPresencePollMs + 5000);
  stepsB_.keep(b, QStringLiteral("4-server-out-of-reach"));
}

}  // namespace
}  // namespace presence_e2e_test
