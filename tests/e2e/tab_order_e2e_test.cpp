// The real client under a virtual X server, walked by Tab alone: the keyboard visits a screen's parts in the
// order they are drawn, the rail's column first, top to bottom, then the screen beside it. From the rail's
// Events the walk reaches the rail's Search under the sections, then the Upcoming / Past switch over the
// list, then the list; a task opened beside the tasks list is walked after the list, all of its controls in
// one run, top to bottom as the card draws them. Each walk is printed on failure, stop by stop, as it went.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace {

class TabOrderE2ETest : public OneClientE2ETest {
 protected:
  TabOrderE2ETest() : OneClientE2ETest(QStringLiteral("tab-order")) {}

  // The last name of a path of names: the control itself.
  static QString stopOf(const QString& path) { return path.section(QLatin1Char('/'), -1); }

  // Tab pressed from where the keyboard is until `done` holds for the stop reached, or `presses` went by; the
  // path of each stop reached, in order.
  QStringList walk(ClientRun& client, const std::function<bool(const QString&)>& done, int presses = 40) {
    QStringList stops;
    for (int i = 0; i < presses; ++i) {
      if (!steps_.press(client, QStringLiteral("Tab"))) break;
      stops << client.focused();
      if (done(stops.last())) break;
    }
    return stops;
  }

  // The rail's section `section` opened by keyboard: Tab to the rail's one stop, Down to the section (the
  // sections in the test lie below the one the keyboard starts on), Return.
  ::testing::AssertionResult openByRail(ClientRun& client, const QString& section) {
    if (auto r = steps_.moveFocusTo(client, QStringLiteral("qt_scrollarea_viewport/home-rail-")); !r)
      return r;
    if (auto r = steps_.moveFocusTo(client, section, QStringLiteral("Down"), 20); !r) return r;
    return steps_.press(client, QStringLiteral("Return"));
  }

  static std::string shown(const QStringList& stops) {
    QStringList names;
    for (const QString& path : stops) names << stopOf(path);
    return names.join(QStringLiteral(" → ")).toStdString();
  }
};

TEST_F(TabOrderE2ETest, TabWalksTheRailThenThePaneTopToBottomAndATaskBesideItsListAfterTheList) {
  ClientRun client(home_.path(), QStringLiteral("tab-order"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(client);
  ASSERT_TRUE(display_.focusWindow(QStringLiteral("Halvoren")));
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(steps_.arriveHome(client));

  // Events: the rail's section, its Search under it, then the pane from its top, the switch over the list.
  const QString events = QStringLiteral("home-rail-module-events");
  ASSERT_TRUE(openByRail(client, events));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("events-segment-past"))) << E2ESteps::describe(client);
  const QStringList fromEvents = walk(
      client, [](const QString& path) { return stopOf(path) == QLatin1String("events-list"); }, 12);
  QStringList drawn{QStringLiteral("home-rail-search"), QStringLiteral("events-segment-upcoming"),
                    QStringLiteral("events-segment-past"), QStringLiteral("events-list")};
  QStringList visited;
  for (const QString& path : fromEvents) visited << stopOf(path);
  EXPECT_EQ(visited, drawn) << "from the rail's Events, Tab went " << shown(fromEvents);
  steps_.keep(client, QStringLiteral("1-events"));

  // Tasks: a task opened beside the list by Return on its first row; from the rail's Tasks the walk meets the
  // list and then every control of the card, one after another, before it leaves the card.
  // The rail's last section, under its fade.
  const QString tasks = QStringLiteral("home-rail-module-tasks");
  ASSERT_TRUE(openByRail(client, tasks));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("task-list-rows"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.moveFocusTo(client, QStringLiteral("task-list-rows")));
  ASSERT_TRUE(steps_.press(client, QStringLiteral("Down")));
  ASSERT_TRUE(steps_.press(client, QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("task-card-title"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.moveFocusTo(client, tasks));
  const std::optional<QRect> list = client.widget(QStringLiteral("task-list-rows"));
  ASSERT_TRUE(list) << E2ESteps::describe(client);
  // A control of the card is one drawn right of the list.
  const auto inCard = [&](const QString& path) {
    const std::optional<QRect> box = client.widget(path);
    return box && box->left() >= list->right();
  };
  // Each stop of the card that Tab reaches is drawn under the one before it, both as they stand once the
  // keyboard is on it (the bar's Back and menu share a row; a stop scrolled out of sight is passed by).
  QStringList cardStops;
  QStringList outOfPlace;
  const QStringList fromTasks = walk(client, [&](const QString& path) {
    if (inCard(path)) {
      if (!cardStops.isEmpty()) {
        const std::optional<QRect> now = client.widget(path);
        const std::optional<QRect> before = client.widget(cardStops.last());
        if (now && before && now->bottom() <= before->top())
          outOfPlace << stopOf(path) + QStringLiteral(" (drawn at %1) after ").arg(now->top()) +
                            stopOf(cardStops.last()) + QStringLiteral(" (at %1)").arg(before->top());
      }
      cardStops << path;
    }
    return stopOf(path) == tasks;
  });
  ASSERT_FALSE(cardStops.isEmpty()) << "Tab never reached the card: " << shown(fromTasks);
  qsizetype listAt = -1;
  for (qsizetype i = 0; i < fromTasks.size() && listAt < 0; ++i)
    if (stopOf(fromTasks[i]) == QLatin1String("task-list-rows")) listAt = i;
  const qsizetype firstCard = fromTasks.indexOf(cardStops.first());
  const qsizetype lastCard = fromTasks.lastIndexOf(cardStops.last());
  EXPECT_TRUE(listAt >= 0 && listAt < firstCard)
      << "the card's first control came before the list it stands beside: " << shown(fromTasks);
  EXPECT_EQ(lastCard - firstCard + 1, cardStops.size())
      << "the card's controls are split by others in the Tab order: " << shown(fromTasks);
  EXPECT_EQ(outOfPlace, QStringList())
      << "the card is walked out of the order it is drawn in: " << shown(cardStops);
  steps_.keep(client, QStringLiteral("2-task"));
  ASSERT_TRUE(steps_.quit(client));
}

}  // namespace
