// Presence as the other user sees it: with both demo users signed in, the second one's open chat with the
// first says "online" under the name; once the first user quits, it says "last seen …" within a minute.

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

class PresenceE2ETest : public TwoClientE2ETest {
 protected:
  PresenceE2ETest() : TwoClientE2ETest(QStringLiteral("presence")) {}

  // Whether the second user's chat header says `line` under the name within `limitMs`. A key that does
  // nothing (Shift) makes the client list its window again, with what the header says then.
  bool headerSays(ClientRun& b, const QString& line, int limitMs) {
    return eventually(
        [&] {
          const qsizetype from = b.traceLines();
          if (!displayB_.key(QStringLiteral("shift")) || !b.waitForListingAfterInput(from, 5000))
            return false;
          return b.spokenName(kTitle).value_or(QString()).contains(QStringLiteral(", ") + line);
        },
        limitMs);
  }
};

TEST_F(PresenceE2ETest, TheOtherUserIsOnlineAndLastSeenAfterQuitting) {
  ClientRun a(homeA_.path(), QStringLiteral("a"), backend_, displayA_, ClientRun::Keyring::none);
  ClientRun b(homeB_.path(), QStringLiteral("b"), backend_, displayB_, ClientRun::Keyring::none);
  ASSERT_TRUE(a.start() && b.start());
  ASSERT_TRUE(stepsA_.signIn(a, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(stepsB_.signIn(b, kSecondDemoPhoneDigits, kSecondDemoPhone));

  ASSERT_TRUE(stepsB_.clickOn(b, kChatRow));
  ASSERT_TRUE(b.waitForSettledWidget(kTitle)) << E2ESteps::describe(b);
  ASSERT_TRUE(headerSays(b, QStringLiteral("online"), 30000))
      << b.spokenName(kTitle).value_or(QStringLiteral("-")).toStdString() << E2ESteps::describe(b);
  stepsB_.keep(b, QStringLiteral("1-online"));

  ASSERT_TRUE(stepsA_.quit(a));
  QElapsedTimer sinceQuit;
  sinceQuit.start();
  ASSERT_TRUE(headerSays(b, QStringLiteral("last seen"), 60000))
      << b.spokenName(kTitle).value_or(QStringLiteral("-")).toStdString() << E2ESteps::describe(b);
  EXPECT_LE(sinceQuit.elapsed(), 60000);
  stepsB_.keep(b, QStringLiteral("2-last-seen"));
}

}  // namespace
}  // namespace presence_e2e_test
