// The events section through the real client and the local test backend on a virtual X server, driven only
// by input events. The first demo user opens Events and the three-day summer conference, drags its programme
// to the next day, signs up for a seminar of that day's parallel slot and then picks the one beside it
// instead; the backend then holds the new sign-up and the old one cancelled.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

constexpr qint64 kConference = 6;
constexpr qint64 kFirstPick = 613;
constexpr qint64 kSecondPick = 614;
constexpr qint64 kDemoUser = 101;

// Every object anywhere in `value` (the backend's records, however they are nested).
void eachObject(const QJsonValue& value, const std::function<void(const QJsonObject&)>& visit) {
  if (value.isObject()) {
    const QJsonObject object = value.toObject();
    visit(object);
    for (const QJsonValue& child : object) eachObject(child, visit);
  } else if (value.isArray()) {
    for (const QJsonValue& child : value.toArray()) eachObject(child, visit);
  }
}

// The status of the demo user's sign-up for the session on the backend; none without one.
std::optional<QString> signUpStatus(BackendProcess& backend, qint64 sessionId) {
  const std::optional<QByteArray> records = backend.inspect(QStringLiteral("events"));
  if (!records) return std::nullopt;
  const QJsonDocument document = QJsonDocument::fromJson(*records);
  const QJsonValue root = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
  std::optional<QString> status;
  eachObject(root, [&](const QJsonObject& o) {
    if (o.value(QStringLiteral("sessionId")).toInteger() == sessionId &&
        o.value(QStringLiteral("userId")).toInteger() == kDemoUser && o.contains(QStringLiteral("status")))
      status = o.value(QStringLiteral("status")).toString();
  });
  return status;
}

// The name of the day view the page shows now ("event-schedule-day-2026-06-11"), if any.
std::optional<QString> shownDay(const ClientRun& client) {
  const QStringList days = client.widgets(QStringLiteral("event-schedule-day-*"));
  if (days.isEmpty()) return std::nullopt;
  const QString path = days.last();
  return path.section(u'/', -1);
}

class EventsE2ETest : public OneClientE2ETest {
 protected:
  EventsE2ETest() : OneClientE2ETest(QStringLiteral("events")) {}
};

TEST_F(EventsE2ETest, DragToTheNextDaySignUpAndPickTheParallelSeminarInstead) {
  ClientRun client(home_.path(), QStringLiteral("events"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));

  // 1. The events list, the conference first among the upcoming ones that have started.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("home-rail"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("home-rail-module-events"),
                                    QStringLiteral("home-rail"), 0));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-events")));
  const QString row = QStringLiteral("events-list/row-event-row-%1").arg(kConference);
  ASSERT_TRUE(client.waitForWidget(row)) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-list"));

  // 2. Its page opens on today's programme.
  ASSERT_TRUE(steps_.clickOn(client, row));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("event-schedule-day-swipe"))) << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("event-schedule-day-*"))) << E2ESteps::describe(client);
  const std::optional<QString> firstDay = shownDay(client);
  ASSERT_TRUE(firstDay.has_value()) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-page"));

  // 3. Dragging the programme 200 px to the left, slowly, shows the next day. Before the event has begun
  //    the page holds more above the programme, so its first row is scrolled into view to be grabbed.
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("event-session-row-*"),
                                    QStringLiteral("event-page-body")));
  const std::optional<QRect> area = client.waitForSettledWidget(QStringLiteral("event-schedule-day-swipe"));
  const std::optional<QRect> firstRow = client.waitForSettledWidget(QStringLiteral("event-session-row-*"));
  ASSERT_TRUE(area.has_value() && firstRow.has_value());
  const QPoint from(area->center().x() + 100, firstRow->center().y());
  ASSERT_TRUE(display_.drag(from, from - QPoint(200, 0)));
  std::optional<QString> secondDay;
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(1000);
        secondDay = shownDay(client);
        return secondDay && *secondDay > *firstDay;
      },
      20000))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("3-next-day"));

  // 4. Signing up for the first seminar of the parallel slot.
  const QString firstCta = QStringLiteral("event-seminar-card-cta-%1").arg(kFirstPick);
  ASSERT_TRUE(client.waitForWidget(firstCta)) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.scrollIntoView(client, firstCta, QStringLiteral("event-page-body")));
  ASSERT_TRUE(steps_.clickOn(client, firstCta));
  ASSERT_TRUE(
      eventually([&] { return signUpStatus(backend_, kFirstPick) == QStringLiteral("REGISTERED"); }, 30000))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("4-signed-up"));

  // 5. The slot now has a pick: unfolding it shows the other seminars, and one is picked instead.
  const QString secondCta = QStringLiteral("event-seminar-card-cta-%1").arg(kSecondPick);
  if (!client.waitForWidget(secondCta, 3000)) {
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("event-schedule-slot-more-*")))
        << E2ESteps::describe(client);
    const QStringList more = client.widgets(QStringLiteral("event-schedule-slot-more-*"));
    ASSERT_FALSE(more.isEmpty());
    ASSERT_TRUE(steps_.clickOn(client, more.first()));
  }
  ASSERT_TRUE(client.waitForWidget(secondCta)) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.scrollIntoView(client, secondCta, QStringLiteral("event-page-body")));
  ASSERT_TRUE(steps_.clickOn(client, secondCta));
  ASSERT_TRUE(eventually(
      [&] {
        return signUpStatus(backend_, kSecondPick) == QStringLiteral("REGISTERED") &&
               signUpStatus(backend_, kFirstPick) == QStringLiteral("CANCELLED");
      },
      30000))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("5-picked-instead"));
}

}  // namespace
