// The calendar through the real client and the local test backend on a virtual X server, driven only by input
// events. The first demo user opens the Calendar, starts a new event on the selected day, gives it a title and
// creates it; the event then stands in that day's agenda, and a click on it opens its page. What the user sees
// is checked in the client's trace and screenshots.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The agenda tile (of the month view's day, or of the week beside it) that reads `title`.
std::optional<QString> tileTitled(const ClientRun& client, const QString& title) {
  for (const QString& path : client.widgets(QStringLiteral("agenda-event-*"))) {
    if (client.spokenName(path) == title) return path;
  }
  return std::nullopt;
}

class CalendarE2ETest : public OneClientE2ETest {
 protected:
  CalendarE2ETest() : OneClientE2ETest(QStringLiteral("calendar")) {}
};

TEST_F(CalendarE2ETest, CreateAnEventOnTheSelectedDayAndOpenItFromTheAgenda) {
  ClientRun client(home_.path(), QStringLiteral("calendar"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));

  // 1. The calendar: the month with the selected day's agenda.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("home-rail"))) << E2ESteps::describe(client);
  // The rail lists more modules than the window shows at once.
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("home-rail-module-calendar"),
                                    QStringLiteral("home-rail"), 0));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-calendar")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("calendar-month-grid"))) << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("calendar-create-button"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-month"));

  // 2. A new event on that day: only its title is filled in.
  const QString title = QStringLiteral("Elders' breakfast");
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("calendar-create-button")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("calendar-event-title"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("calendar-event-title"), title));
  steps_.keep(client, QStringLiteral("2-form"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("calendar-event-submit")));

  // 3. The day's agenda shows it once the form has gone.
  std::optional<QString> tile;
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(1000);
        tile = tileTitled(client, title);
        return tile.has_value() && !client.widget(QStringLiteral("calendar-event-title"));
      },
      30000))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("3-agenda"));

  // 4. Its page, beside the calendar or over it.
  ASSERT_TRUE(steps_.clickOn(client, *tile));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("calendar-event-detail"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("4-detail"));
}

}  // namespace
