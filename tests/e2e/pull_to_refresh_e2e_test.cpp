// Pull to refresh through the real client and the local test backend on a virtual X server, driven only by
// input events. On the chats tab, the small groups list and the events list the first demo user turns the
// wheel up at the top of the list while the backend holds its next answer to that list's route: the
// indicator comes out and stays while the answer is held, the backend is asked again, and the indicator goes
// once the answer has come.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <QtCore/QDeadlineTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString kIndicator = QStringLiteral("pull-to-refresh-indicator");
// Long enough for the listing of a still window to show the waiting indicator.
constexpr int kHeldAnswerMs = 3000;

class PullToRefreshE2ETest : public OneClientE2ETest {
 protected:
  PullToRefreshE2ETest() : OneClientE2ETest(QStringLiteral("pull-to-refresh")) {}

  // Signs in and opens the home screen's section behind `railButton`, waiting for `row` to be listed.
  void open(ClientRun& client, const QString& railButton, const QString& row) {
    ASSERT_TRUE(client.start());
    ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("home-rail"))) << E2ESteps::describe(client);
    ASSERT_TRUE(steps_.scrollIntoView(client, railButton, QStringLiteral("home-rail"), 0));
    ASSERT_TRUE(steps_.clickOn(client, railButton));
    ASSERT_TRUE(client.waitForWidget(row)) << E2ESteps::describe(client);
  }

  // Turns the wheel up over `list` (standing at its top) with the next answer of GET `route` held back, and
  // checks that the indicator shows while it is held, that the route was asked again and that the indicator
  // goes once the answer is in.
  void pullDown(ClientRun& client, const QString& list, const QString& route, const QString& step) {
    const std::optional<int> before = backend_.requestCount(QStringLiteral("GET"), route);
    ASSERT_TRUE(before) << "the backend did not say how often " << route.toStdString() << " was asked";
    ASSERT_TRUE(backend_.delayNextAnswer(QStringLiteral("GET"), route, kHeldAnswerMs));
    const std::optional<QRect> area = client.waitForSettledWidget(list);
    ASSERT_TRUE(area) << E2ESteps::describe(client);
    EXPECT_FALSE(client.widget(kIndicator)) << "the indicator showed before the pull";
    ASSERT_TRUE(display_.scroll(area->center(), -6));

    ASSERT_TRUE(client.waitForWidget(kIndicator, 10000)) << E2ESteps::describe(client);
    steps_.keep(client, step + QStringLiteral("-refreshing"));
    EXPECT_TRUE(eventually(
        [&] {
          const std::optional<int> now = backend_.requestCount(QStringLiteral("GET"), route);
          return now && *now > *before;
        },
        15000))
        << route.toStdString() << " was not asked again";
    QDeadlineTimer deadline(kHeldAnswerMs + 20000);
    while (client.widget(kIndicator)) {
      ASSERT_TRUE(!deadline.hasExpired() &&
                  client.waitForNextListing(static_cast<int>(deadline.remainingTime())))
          << "the indicator stayed after the answer\n"
          << E2ESteps::describe(client);
    }
    steps_.keep(client, step + QStringLiteral("-done"));
  }
};

TEST_F(PullToRefreshE2ETest, TheChatsTab) {
  ClientRun client(home_.path(), QStringLiteral("chats"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_NO_FATAL_FAILURE(
      open(client, QStringLiteral("home-rail-chats"), QStringLiteral("chat-list-rows/row-chat-row-*")));
  ASSERT_NO_FATAL_FAILURE(pullDown(client, QStringLiteral("chat-list-rows"), QStringLiteral("/api/v1/chats"),
                                   QStringLiteral("chats")));
  // The pane beside the list waits for a chat to be opened.
  EXPECT_TRUE(
      E2ESteps::showsNoFault(client, QStringLiteral("the chats tab"), {QStringLiteral("chat-pane-empty")}));
}

TEST_F(PullToRefreshE2ETest, TheSmallGroupsList) {
  ClientRun client(home_.path(), QStringLiteral("groups"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_NO_FATAL_FAILURE(
      open(client, QStringLiteral("home-rail-module-smallGroups"), QStringLiteral("row-group-row-*")));
  ASSERT_NO_FATAL_FAILURE(pullDown(client, QStringLiteral("groups-own-list"),
                                   QStringLiteral("/api/v1/groups"), QStringLiteral("groups")));
  EXPECT_TRUE(client.widget(QStringLiteral("row-group-row-*"))) << E2ESteps::describe(client);
}

TEST_F(PullToRefreshE2ETest, TheEventsList) {
  ClientRun client(home_.path(), QStringLiteral("events"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_NO_FATAL_FAILURE(
      open(client, QStringLiteral("home-rail-module-events"), QStringLiteral("events-list/row-event-row-*")));
  ASSERT_NO_FATAL_FAILURE(pullDown(client, QStringLiteral("events-list"), QStringLiteral("/api/v1/events"),
                                   QStringLiteral("events")));
  EXPECT_TRUE(client.widget(QStringLiteral("events-list/row-event-row-*"))) << E2ESteps::describe(client);
}

}  // namespace
