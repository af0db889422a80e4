// A church's public groups, a join request and a meeting's survey through real clients and the local test
// backend, each client on a virtual X server of its own, driven only by input events. A guest of the second
// church opens Small groups, which shows a guest the church's public groups, switches to the map, zooms in
// with the wheel until the pins gathered in the city centre come apart, opens one group from its pin and
// sends its leaders a join request; then one of the group's two leaders marks a meeting in a second client
// and records who came, and the other leader, whose group page is open meanwhile, is shown the meeting
// waiting for its survey without doing anything. What reached the backend is checked in its records.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <optional>

namespace {

// The seed's second church: a guest who belongs nowhere else, and a group in the city centre whose pin
// shares one cluster with its neighbours at city zoom, with its two leaders.
const QString kGuestPhoneDigits = QStringLiteral("9990000052");
const QString kGuestPhone = QStringLiteral("+79990000052");
constexpr qint64 kGuestId = 152;
constexpr qint64 kGroupId = 44;
const QString kLeaderPhoneDigits = QStringLiteral("9990000047");
const QString kLeaderPhone = QStringLiteral("+79990000047");
const QString kCoLeaderPhoneDigits = QStringLiteral("9990000049");
const QString kCoLeaderPhone = QStringLiteral("+79990000049");

QJsonArray inspected(BackendProcess& backend, const QString& what) {
  const std::optional<QByteArray> text = backend.inspect(what);
  return text ? QJsonDocument::fromJson(*text).array() : QJsonArray();
}

std::optional<QJsonObject> groupOf(BackendProcess& backend, qint64 id) {
  for (const QJsonValue& g : inspected(backend, QStringLiteral("groups"))) {
    if (g[QStringLiteral("id")].toInteger() == id) return g.toObject();
  }
  return std::nullopt;
}

// The group's meetings on the backend that are not among `before`.
QList<QJsonObject> newMeetings(BackendProcess& backend, const QSet<qint64>& before) {
  QList<QJsonObject> made;
  if (const auto group = groupOf(backend, kGroupId)) {
    for (const QJsonValue& m : (*group)[QStringLiteral("meetings")].toArray()) {
      if (!before.contains(m[QStringLiteral("id")].toInteger())) made << m.toObject();
    }
  }
  return made;
}

class GuestGroupsE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto reason = e2eSkipReason()) GTEST_SKIP() << *reason;
    ASSERT_TRUE(homeGuest_.isValid() && homeLeader_.isValid() && homeCoLeader_.isValid());
    ASSERT_TRUE(displayA_.start() && displayB_.start()) << "Xvfb did not start";
    ASSERT_TRUE(backend_.start()) << backend_.output().constData();
  }

  QTemporaryDir homeGuest_;
  QTemporaryDir homeLeader_;
  QTemporaryDir homeCoLeader_;
  VirtualDisplay displayA_;
  VirtualDisplay displayB_;
  BackendProcess backend_;
  E2ESteps stepsA_{displayA_, backend_, QStringLiteral("guest-groups-a")};
  E2ESteps stepsB_{displayB_, backend_, QStringLiteral("guest-groups-b")};
};

TEST_F(GuestGroupsE2ETest, AGuestAsksToJoinFromTheMapAndALeadersMeetingReachesTheOtherLeader) {
  const QString pin = QStringLiteral("guest-groups-map-pin-%1").arg(kGroupId);

  // 1. The guest's Small groups: the church's public groups, on the map.
  ClientRun guest(homeGuest_.path(), QStringLiteral("guest"), backend_, displayA_, ClientRun::Keyring::none);
  ASSERT_TRUE(guest.start());
  ASSERT_TRUE(stepsA_.signIn(guest, kGuestPhoneDigits, kGuestPhone));
  ASSERT_TRUE(stepsA_.clickOn(guest, QStringLiteral("home-rail-module-smallGroups")));
  const std::optional<QRect> toggle = guest.waitForSettledWidget(QStringLiteral("groups-tab-toggle"));
  ASSERT_TRUE(toggle) << E2ESteps::describe(guest);
  // Its second half is the map.
  ASSERT_TRUE(displayA_.click(QPoint(toggle->left() + toggle->width() * 3 / 4, toggle->center().y())));
  const std::optional<QRect> map = guest.waitForWidget(QStringLiteral("guest-groups-map"));
  ASSERT_TRUE(map) << E2ESteps::describe(guest);
  ASSERT_TRUE(guest.waitForWidget(QStringLiteral("guest-groups-map-cluster"))) << E2ESteps::describe(guest);
  ASSERT_FALSE(guest.widget(pin)) << "the city centre's groups start in one cluster";
  stepsA_.keep(guest, QStringLiteral("1-map"));

  // 2. The wheel, turned over the middle of the map (the city centre, where the cluster is), until the
  // group's own pin shows; the map zooms about the pointer. The camera settles on the groups once they are
  // read: the wheel waits for a listing in which the map keeps its place.
  for (int look = 0; look < 10; ++look) {
    const QStringList before = guest.widgets(QStringLiteral("guest-groups-map/*"));
    if (!guest.waitForNextListing(1500) ||
        (!before.isEmpty() && guest.widgets(QStringLiteral("guest-groups-map/*")) == before))
      break;
  }
  const std::optional<QRect> settled = guest.waitForSettledWidget(QStringLiteral("guest-groups-map"));
  ASSERT_TRUE(settled) << E2ESteps::describe(guest);
  const QPoint at = settled->center();
  for (int turn = 0; turn < 16 && !guest.widget(pin); ++turn) {
    ASSERT_TRUE(displayA_.scroll(at, -1));
    guest.waitForNextListing(3000);
  }
  ASSERT_TRUE(guest.waitForWidget(pin, 5000)) << E2ESteps::describe(guest);
  stepsA_.keep(guest, QStringLiteral("2-split"));

  // 3. The group from its pin, and a request to its leaders.
  ASSERT_TRUE(stepsA_.clickOn(guest, pin));
  ASSERT_TRUE(stepsA_.clickOn(guest, QStringLiteral("group-map-sheet-details-%1").arg(kGroupId)));
  stepsA_.keep(guest, QStringLiteral("3-group"));
  ASSERT_TRUE(stepsA_.clickOn(guest, QStringLiteral("group-contact-leader-button")));
  ASSERT_TRUE(stepsA_.clickOn(
      guest, QStringLiteral("group-join-consent-checkbox-PERSONAL_DATA/document-consent-checkbox")));
  const QString hello = QStringLiteral("Hello! May I come on Wednesday?");
  ASSERT_TRUE(stepsA_.typeInto(guest, QStringLiteral("group-join-message-field"), hello));
  stepsA_.keep(guest, QStringLiteral("4-request"));
  ASSERT_TRUE(stepsA_.clickOn(guest, QStringLiteral("group-join-submit")));
  ASSERT_TRUE(guest.waitForWidget(QStringLiteral("group-join-result"))) << E2ESteps::describe(guest);
  stepsA_.keep(guest, QStringLiteral("5-sent"));
  std::optional<qint64> leadersChat;
  ASSERT_TRUE(eventually(
      [&] {
        for (const QJsonValue& r : inspected(backend_, QStringLiteral("join-requests"))) {
          if (r[QStringLiteral("userId")].toInteger() == kGuestId &&
              r[QStringLiteral("groupId")].toInteger() == kGroupId)
            leadersChat = r[QStringLiteral("chatId")].toInteger();
        }
        return leadersChat.has_value();
      },
      20000))
      << E2ESteps::describe(guest);
  EXPECT_TRUE(backendMessageId(backend_, *leadersChat, [&](const QJsonObject& m) {
                return m[QStringLiteral("content")].toString() == hello;
              }).has_value());
  ASSERT_TRUE(stepsA_.quit(guest));

  // 4. The other leader waits on the group's page, on the guest's display.
  ClientRun coLeader(homeCoLeader_.path(), QStringLiteral("co-leader"), backend_, displayA_,
                     ClientRun::Keyring::none);
  ASSERT_TRUE(coLeader.start());
  ASSERT_TRUE(stepsA_.signIn(coLeader, kCoLeaderPhoneDigits, kCoLeaderPhone));
  ASSERT_TRUE(stepsA_.clickOn(coLeader, QStringLiteral("home-rail-module-smallGroups")));
  ASSERT_TRUE(stepsA_.clickOn(coLeader, QStringLiteral("row-group-row-%1").arg(kGroupId)));
  ASSERT_TRUE(coLeader.waitForWidget(QStringLiteral("group-attendance-section")))
      << E2ESteps::describe(coLeader);

  // 5. The leader marks a meeting and records who came.
  QSet<qint64> before;
  for (const QJsonValue& m : (*groupOf(backend_, kGroupId))[QStringLiteral("meetings")].toArray())
    before << m[QStringLiteral("id")].toInteger();
  ClientRun leader(homeLeader_.path(), QStringLiteral("leader"), backend_, displayB_,
                   ClientRun::Keyring::none);
  ASSERT_TRUE(leader.start());
  ASSERT_TRUE(stepsB_.signIn(leader, kLeaderPhoneDigits, kLeaderPhone));
  ASSERT_TRUE(stepsB_.clickOn(leader, QStringLiteral("home-rail-module-smallGroups")));
  ASSERT_TRUE(stepsB_.clickOn(leader, QStringLiteral("row-group-row-%1").arg(kGroupId)));
  ASSERT_TRUE(stepsB_.clickOn(leader, QStringLiteral("group-attendance-create")));
  ASSERT_TRUE(leader.waitForWidget(QStringLiteral("attendance-date-sheet"))) << E2ESteps::describe(leader);
  stepsB_.keep(leader, QStringLiteral("6-dates"));
  const QStringList dates = leader.widgets(QStringLiteral("attendance-date-2*"));
  ASSERT_FALSE(dates.isEmpty()) << E2ESteps::describe(leader);
  ASSERT_TRUE(stepsB_.clickOn(leader, dates.first()));
  ASSERT_TRUE(leader.waitForWidget(QStringLiteral("meeting-survey-screen"))) << E2ESteps::describe(leader);
  std::optional<QJsonObject> meeting;
  ASSERT_TRUE(eventually(
      [&] {
        const QList<QJsonObject> made = newMeetings(backend_, before);
        if (!made.isEmpty()) meeting = made.first();
        return meeting.has_value();
      },
      20000));
  const qint64 meetingId = (*meeting)[QStringLiteral("id")].toInteger();

  // 6. The other leader's page shows the meeting waiting for its survey, with no action of theirs.
  ASSERT_TRUE(coLeader.waitForWidget(QStringLiteral("group-attendance-meeting-%1").arg(meetingId), 30000))
      << E2ESteps::describe(coLeader);
  stepsA_.keep(coLeader, QStringLiteral("7-pending"));

  ASSERT_TRUE(stepsB_.clickOn(leader, QStringLiteral("survey-held-yes")));
  ASSERT_TRUE(stepsB_.clickOn(leader, QStringLiteral("survey-primary-action")));
  ASSERT_TRUE(stepsB_.clickOn(leader, QStringLiteral("survey-mark-all-present")));
  stepsB_.keep(leader, QStringLiteral("8-roster"));
  ASSERT_TRUE(stepsB_.clickOn(leader, QStringLiteral("survey-primary-action")));
  ASSERT_TRUE(eventually(
      [&] {
        const QList<QJsonObject> made = newMeetings(backend_, before);
        return !made.isEmpty() &&
               made.first()[QStringLiteral("status")].toString() == QStringLiteral("SUBMITTED");
      },
      30000))
      << E2ESteps::describe(leader);
  const QJsonObject saved = newMeetings(backend_, before).first();
  EXPECT_TRUE(saved[QStringLiteral("didMeet")].toBool());
  EXPECT_EQ(saved[QStringLiteral("marks")].toObject().size(), 3) << "the group's three people";
  stepsB_.keep(leader, QStringLiteral("9-saved"));
  ASSERT_TRUE(stepsB_.quit(leader));
  ASSERT_TRUE(stepsA_.quit(coLeader));
}

}  // namespace
