// The calendar through the real client and the local test backend on a virtual X server, driven only by input
// events. The first demo user opens the Calendar, starts a new event on the selected day, gives it a title and
// creates it; the event then stands in that day's agenda, and a click on it opens its page. In the second case
// the user moves to the next month, creates an event repeating every week on its Monday until the fourth
// Monday, finds it on each of those days of the grid, deletes the second one "and all future ones", and the grid
// and the backend's series then agree on the one Monday left. What the user sees is checked in the client's
// trace and screenshots.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <optional>

namespace {

// The agenda tile (of the month view's day, or of the week beside it) that reads `title`: a tile says its
// time, its title and its calendar, in that order ("10:00 – 11:00, Elders' breakfast, Grace Church").
std::optional<QString> tileTitled(const ClientRun& client, const QString& title) {
  for (const QString& path : client.widgets(QStringLiteral("agenda-event-*"))) {
    const QString name = client.spokenName(path).value_or(QString());
    if (name.contains(QStringLiteral(", ") + title + QStringLiteral(", ")) ||
        name.endsWith(QStringLiteral(", ") + title))
      return path;
  }
  return std::nullopt;
}

// The middle of the grid's cell of `day`, for the grid at `grid` showing the month of `month`. The grid paints
// its six weeks of cells (49 px high) above a 12 px margin at its bottom, across its width less 16 px a side,
// from the Monday on or before the month's first day.
std::optional<QPoint> cellCentre(const QRect& grid, QDate month, QDate day) {
  const QDate first(month.year(), month.month(), 1);
  const QDate start = first.addDays(1 - first.dayOfWeek());
  const qint64 index = start.daysTo(day);
  if (index < 0 || index >= 42) return std::nullopt;
  constexpr double kCellHeight = 49;
  constexpr double kSide = 16;
  const double top = grid.bottom() + 1 - 12 - 6 * kCellHeight;
  const double width = (grid.width() - 2 * kSide) / 7.0;
  return QPoint(int(grid.left() + kSide + (double(index % 7) + 0.5) * width),
                int(top + (double(index / 7) + 0.5) * kCellHeight));
}

// The local days of the series titled `title` as the backend expands it; none while it holds no such event.
std::optional<QList<QDate>> backendSeriesDays(BackendProcess& backend, const QString& title) {
  const std::optional<QByteArray> reply = backend.inspect(QStringLiteral("calendars"));
  if (!reply) return std::nullopt;
  const QJsonArray events = QJsonDocument::fromJson(*reply).object().value(u"events").toArray();
  for (const auto& value : events) {
    const QJsonObject event = value.toObject();
    if (event.value(u"title").toString() != title) continue;
    QList<QDate> days;
    for (const auto& start : event.value(u"starts").toArray())
      days << QDateTime::fromString(start.toString(), Qt::ISODateWithMs).toLocalTime().date();
    return days;
  }
  return std::nullopt;
}

std::string daysText(const std::optional<QList<QDate>>& days) {
  if (!days) return "none";
  QStringList text;
  for (const QDate& day : *days) text << day.toString(Qt::ISODate);
  return text.join(u',').toStdString();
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

  // 4. Its page, beside the calendar or over it. Late in the day the new event is the day's last, below the
  // fold of the month's list.
  const QString viewport = QStringLiteral("/qt_scrollarea_viewport");
  ASSERT_TRUE(
      steps_.scrollIntoView(client, *tile, tile->left(tile->lastIndexOf(viewport) + viewport.size()), 0));
  ASSERT_TRUE(steps_.clickOn(client, *tile));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("calendar-event-detail"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("4-detail"));
}

TEST_F(CalendarE2ETest, AWeeklySeriesShowsOnEveryMondayAndLosesItsTailWithThisAndFuture) {
  ClientRun client(home_.path(), QStringLiteral("calendar"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("home-rail"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("home-rail-module-calendar"),
                                    QStringLiteral("home-rail"), 0));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-calendar")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("calendar-month-grid"))) << E2ESteps::describe(client);

  // 1. The next month; its first Monday chosen in the grid. Its four Mondays all lie within the month.
  const QDate today = QDate::currentDate();
  const QDate month = QDate(today.year(), today.month(), 1).addMonths(1);
  const QDate firstMonday = month.addDays((8 - month.dayOfWeek()) % 7);
  const QList<QDate> mondays{firstMonday, firstMonday.addDays(7), firstMonday.addDays(14),
                             firstMonday.addDays(21)};
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("calendar-month-grid/month-grid-next")));
  const auto clickDay = [&](QDate day) -> ::testing::AssertionResult {
    const std::optional<QRect> grid = client.waitForSettledWidget(QStringLiteral("calendar-month-grid"));
    if (!grid) return ::testing::AssertionFailure() << "no grid\n" << E2ESteps::describe(client);
    const std::optional<QPoint> at = cellCentre(*grid, month, day);
    if (!at || !display_.click(*at)) return ::testing::AssertionFailure() << "no click on the day";
    client.waitForNextListing(2000);
    return ::testing::AssertionSuccess();
  };
  ASSERT_TRUE(clickDay(firstMonday));
  steps_.keep(client, QStringLiteral("1-next-month"));

  // 2. A new event on that Monday repeating weekly (on its weekday) until the fourth Monday: the end date's
  // day wheel turned three weeks on from the Monday it opens at.
  const QString title = QStringLiteral("Monday prayer");
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("calendar-create-button")));
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("calendar-event-title"), title));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("calendar-event-repeat")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("calendar-repeat-weekly")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("calendar-repeat-end-until")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("halvoren-date-wheel-day")));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(display_.key(QStringLiteral("Page_Down")));
  ASSERT_TRUE(display_.key(QStringLiteral("Down")));
  client.waitForNextListing(2000);
  steps_.keep(client, QStringLiteral("2-until"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("halvoren-date-picker-done")));
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(1000);
        return !client.widget(QStringLiteral("halvoren-date-picker"));
      },
      10000));
  steps_.keep(client, QStringLiteral("3-repeat"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("halvoren-sheet-close")));
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(1000);
        return !client.widget(QStringLiteral("calendar-repeat-sheet"));
      },
      10000))
      << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("calendar-event-submit")));
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(1000);
        return !client.widget(QStringLiteral("calendar-event-title"));
      },
      30000))
      << E2ESteps::describe(client);

  // 3. The backend holds the four Mondays, and each of them shows the event in the grid's agenda.
  ASSERT_TRUE(eventually([&] { return backendSeriesDays(backend_, title) == mondays; }, 10000))
      << "the backend's series: " << daysText(backendSeriesDays(backend_, title));
  const auto shownOn = [&](QDate day, bool expected) {
    if (!clickDay(day)) return false;
    return eventually(
        [&] {
          client.waitForNextListing(1000);
          return tileTitled(client, title).has_value() == expected;
        },
        expected ? 15000 : 3000);
  };
  for (const QDate& monday : mondays)
    ASSERT_TRUE(shownOn(monday, true)) << monday.toString(Qt::ISODate).toStdString();
  steps_.keep(client, QStringLiteral("4-fourth-monday"));

  // 4. The second Monday's occurrence deleted with all the later ones.
  ASSERT_TRUE(shownOn(mondays[1], true));
  const std::optional<QString> tile = tileTitled(client, title);
  ASSERT_TRUE(tile);
  ASSERT_TRUE(steps_.clickOn(client, *tile));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("calendar-event-detail"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("event-delete")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("event-delete-this-and-future")));
  steps_.keep(client, QStringLiteral("5-deleted"));

  // 5. Only the first Monday is left, in the backend and in the grid.
  ASSERT_TRUE(
      eventually([&] { return backendSeriesDays(backend_, title) == QList<QDate>{firstMonday}; }, 15000))
      << "the backend's series: " << daysText(backendSeriesDays(backend_, title));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("calendar-month-grid"))) << E2ESteps::describe(client);
  ASSERT_TRUE(shownOn(firstMonday, true));
  for (int i = 1; i < mondays.size(); ++i)
    ASSERT_TRUE(shownOn(mondays[i], false)) << mondays[i].toString(Qt::ISODate).toStdString();
  steps_.keep(client, QStringLiteral("6-grid-after"));
}

}  // namespace
