// The check-in desk through the real client and the local test backend on a virtual X server, driven only
// by input events. The demo user, staff of the summer conference, opens its page, then the check-in desk,
// ticks the registration desk and a session as their posts, finds a participant by name, says the desk is
// the post and checks them in; the backend holds the check-in at the desk. Found and checked in a second time, the desk shows the duplicate verdict and the
// backend still holds one check-in; the search in the bar opens over the duplicate's card.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kCheckInConference = 6;

// The check-ins at the registration desk of the conference on the backend.
int deskCheckIns(BackendProcess& backend) {
  const std::optional<QByteArray> records = backend.inspect(QStringLiteral("events-checkin"));
  if (!records) return -1;
  int count = 0;
  for (const QJsonValue& value : QJsonDocument::fromJson(*records).array()) {
    const QJsonObject o = value.toObject();
    if (o.value(QStringLiteral("eventId")).toInteger() == kCheckInConference &&
        o.value(QStringLiteral("sessionId")).isNull() &&
        o.value(QStringLiteral("method")) == QStringLiteral("MANUAL"))
      ++count;
  }
  return count;
}

// Whether the desk shows a verdict panel ("verdict-<participant>-<verdict>") of that verdict.
bool verdictShown(ClientRun& client, const QString& verdict) {
  return eventually(
      [&] {
        client.waitForNextListing(1000);
        for (const QString& path : client.widgets(QStringLiteral("verdict-*")))
          if (path.section(u'/', -1).endsWith(u'-' + verdict)) return true;
        return false;
      },
      30000);
}

class EventsCheckInE2ETest : public OneClientE2ETest {
 protected:
  EventsCheckInE2ETest() : OneClientE2ETest(QStringLiteral("events-checkin")) {}

  // Opens the search, says the registration desk is the post, types the surname and taps the one
  // participant found.
  void findAndCheckIn(ClientRun& client) {
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("event-checkin-manual-open")));
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("event-checkin-manual-post-desk")))
        << E2ESteps::describe(client);
    ASSERT_TRUE(
        steps_.typeInto(client, QStringLiteral("event-checkin-manual-query"), QStringLiteral("Miller")))
        << E2ESteps::describe(client);
    ASSERT_TRUE(client.waitForWidget(QStringLiteral("event-checkin-candidate-*")))
        << E2ESteps::describe(client);
    const QStringList found = client.widgets(QStringLiteral("event-checkin-candidate-*"));
    ASSERT_EQ(found.size(), 1) << E2ESteps::describe(client);
    ASSERT_TRUE(steps_.clickOn(client, found.first().section(u'/', -1)));
  }
};

TEST_F(EventsCheckInE2ETest, FindAParticipantByNameCheckThemInAndSeeTheDuplicate) {
  ClientRun client(home_.path(), QStringLiteral("events-checkin"), backend_, display_,
                   ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));

  // 1. The conference's page offers the check-in to its staff.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("home-rail"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("home-rail-module-events"),
                                    QStringLiteral("home-rail"), 0));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-events")));
  const QString row = QStringLiteral("events-list/row-event-row-%1").arg(kCheckInConference);
  ASSERT_TRUE(client.waitForWidget(row)) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, row));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("event-page-check-in"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("event-page-check-in")));

  // 2. Several posts: the picker; the registration desk and a session are ticked and scanning starts.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("event-checkin-scope-desk"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-picker"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("event-checkin-scope-desk")));
  const QStringList sessions = client.widgets(QStringLiteral("event-checkin-scope-session-*"));
  ASSERT_FALSE(sessions.isEmpty()) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, sessions.first().section(u'/', -1)));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("event-checkin-scope-confirm")));

  // 3. No camera here: the desk points to the phone and offers the search by name.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("event-checkin-manual-open")))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-desk"));
  findAndCheckIn(client);
  ASSERT_TRUE(verdictShown(client, QStringLiteral("OK"))) << E2ESteps::describe(client);
  ASSERT_TRUE(eventually([&] { return deskCheckIns(backend_) == 1; }, 30000)) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("3-admitted"));

  // 4. A clean admission gives way by itself; the same person again is a duplicate, recorded nowhere.
  ASSERT_TRUE(eventually([&] { return client.widgets(QStringLiteral("verdict-*")).isEmpty(); }, 30000))
      << E2ESteps::describe(client);
  findAndCheckIn(client);
  ASSERT_TRUE(verdictShown(client, QStringLiteral("ALREADY_CHECKED_IN"))) << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("event-checkin-verdict-revoke")))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("4-duplicate"));
  EXPECT_EQ(deskCheckIns(backend_), 1);
  // The search stays in the bar over the card that holds the desk: a click there opens it.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("event-checkin-manual-open")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("event-checkin-manual-query")))
      << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("event-checkin-manual-close")));
  ASSERT_TRUE(verdictShown(client, QStringLiteral("ALREADY_CHECKED_IN"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("event-checkin-verdict-continue")));
  ASSERT_TRUE(eventually([&] { return client.widgets(QStringLiteral("verdict-*")).isEmpty(); }, 30000))
      << E2ESteps::describe(client);
}

}  // namespace
