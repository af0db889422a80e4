// Small groups through two real clients and the local test backend, each client on a virtual X server of
// its own, driven only by input events. The first demo user opens Small groups, narrows the list to one
// district in the filter sheet, opens the group they lead and shares with the second demo user, sees its
// leaders and its members, opens the group's chat and sends a text that the second user's open chat shows;
// then creates a group with a weekly schedule, finds it in the list by searching, and turns on its
// attendance reminder in the group's form. What reached the backend is checked in its records, what each
// user sees in the client's trace and screenshots.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <optional>

namespace {

// The seed's group that the first demo user leads and the second is in, with its chat, and its district.
constexpr qint64 kSharedGroupId = 1;
constexpr qint64 kSharedDistrictId = 1;
constexpr qint64 kDemoUserId = 101;
constexpr qint64 kSecondUserId = 102;

// Every small group on the backend, as "inspect groups" lists them.
QList<QJsonObject> backendGroups(BackendProcess& backend) {
  QList<QJsonObject> groups;
  const std::optional<QByteArray> text = backend.inspect(QStringLiteral("groups"));
  if (!text) return groups;
  for (const QJsonValue& g : QJsonDocument::fromJson(*text).array()) groups << g.toObject();
  return groups;
}

std::optional<QJsonObject> backendGroup(BackendProcess& backend,
                                        const std::function<bool(const QJsonObject&)>& is) {
  for (const QJsonObject& g : backendGroups(backend)) {
    if (is(g)) return g;
  }
  return std::nullopt;
}

std::optional<QJsonObject> groupById(BackendProcess& backend, qint64 id) {
  return backendGroup(backend,
                      [id](const QJsonObject& g) { return g[QStringLiteral("id")].toInteger() == id; });
}

// The id of the group's first chat link and the chat's id.
std::pair<qint64, qint64> firstChatOf(const QJsonObject& group) {
  const QJsonObject link = group[QStringLiteral("chats")].toArray().first().toObject();
  return {link[QStringLiteral("id")].toInteger(), link[QStringLiteral("chatId")].toInteger()};
}

QString ownRow(qint64 groupId) { return QStringLiteral("row-group-row-%1").arg(groupId); }

class GroupsE2ETest : public TwoClientE2ETest {
 protected:
  GroupsE2ETest() : TwoClientE2ETest(QStringLiteral("groups")) {}

  // From the home screen: Small groups in the rail (scrolled into view), with the own groups listed.
  void openSmallGroups(ClientRun& client) {
    const std::optional<QRect> rail = client.waitForWidget(QStringLiteral("home-rail"));
    ASSERT_TRUE(rail) << E2ESteps::describe(client);
    ASSERT_TRUE(stepsA_.clickOn(client, QStringLiteral("home-rail-module-smallGroups")));
    ASSERT_TRUE(client.waitForWidget(ownRow(kSharedGroupId))) << E2ESteps::describe(client);
  }

  // The back button of the screen named `screen`, and the screen gone from the listing.
  void back(ClientRun& client, const QString& screen) {
    const QStringList backs = client.widgets(QStringLiteral("top-bar-back"));
    const auto button = std::find_if(
        backs.begin(), backs.end(), [&](const QString& path) { return path.contains(u'/' + screen + u'/'); });
    ASSERT_NE(button, backs.end()) << E2ESteps::describe(client);
    ASSERT_TRUE(stepsA_.clickOn(client, *button));
    ASSERT_TRUE(eventually(
        [&] {
          client.waitForNextListing(1000);
          return client.widgets(screen).isEmpty();
        },
        20000))
        << E2ESteps::describe(client);
  }

  // Every own group row of the latest listing, by group id.
  static QList<qint64> listedGroups(const ClientRun& client) {
    QList<qint64> ids;
    for (const QString& path : client.widgets(QStringLiteral("groups-own-list/*"))) {
      const qsizetype at = path.lastIndexOf(QStringLiteral("row-group-row-"));
      if (at >= 0) ids << path.mid(at + 14).toLongLong();
    }
    return ids;
  }
};

TEST_F(GroupsE2ETest, FilterOpenChatAndCreateAGroup) {
  const std::optional<QJsonObject> shared = groupById(backend_, kSharedGroupId);
  ASSERT_TRUE(shared) << backend_.output().constData();
  const qint64 linkId = firstChatOf(*shared).first;
  const qint64 chatId = firstChatOf(*shared).second;
  ASSERT_NE(chatId, 0) << "the shared group's chat is ready from the start";

  ClientRun a(homeA_.path(), QStringLiteral("a"), backend_, displayA_, ClientRun::Keyring::none);
  ClientRun b(homeB_.path(), QStringLiteral("b"), backend_, displayB_, ClientRun::Keyring::none);
  ASSERT_TRUE(a.start() && b.start());
  ASSERT_TRUE(stepsA_.signIn(a, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(stepsB_.signIn(b, kSecondDemoPhoneDigits, kSecondDemoPhone));
  // The second user waits in the group's chat.
  ASSERT_TRUE(stepsB_.clickOn(b, QStringLiteral("chat-list-rows/row-chat-row-%1").arg(chatId)));
  ASSERT_TRUE(b.waitForWidget(QStringLiteral("composer-field"))) << E2ESteps::describe(b);

  // 1. Small groups, narrowed to the shared group's district in the filter sheet.
  ASSERT_NO_FATAL_FAILURE(openSmallGroups(a));
  stepsA_.keep(a, QStringLiteral("1-groups"));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("groups-filter-button")));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("groups-filter-district-row")));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("groups-facet-option-%1").arg(kSharedDistrictId)));
  ASSERT_TRUE(a.waitForWidget(QStringLiteral("groups-filter-reset"))) << E2ESteps::describe(a);
  ASSERT_TRUE(displayA_.key(QStringLiteral("Escape")));
  const QList<QJsonObject> all = backendGroups(backend_);
  const auto inDistrict = [&](qint64 id) {
    for (const QJsonObject& g : all) {
      if (g[QStringLiteral("id")].toInteger() == id)
        return g[QStringLiteral("districtId")].toInteger() == kSharedDistrictId;
    }
    return false;
  };
  ASSERT_TRUE(eventually(
      [&] {
        a.waitForNextListing(1000);
        const QList<qint64> listed = listedGroups(a);
        return !listed.isEmpty() && std::all_of(listed.begin(), listed.end(), inDistrict);
      },
      20000))
      << E2ESteps::describe(a);
  EXPECT_TRUE(a.widget(ownRow(kSharedGroupId)));
  stepsA_.keep(a, QStringLiteral("2-filtered"));

  // 2. The shared group: its leader on the page, its members on their screen.
  ASSERT_TRUE(stepsA_.clickOn(a, ownRow(kSharedGroupId)));
  ASSERT_TRUE(a.waitForWidget(QStringLiteral("group-people-leader-%1").arg(kDemoUserId)))
      << E2ESteps::describe(a);
  ASSERT_TRUE(a.waitForWidget(QStringLiteral("group-info-members"))) << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("3-group"));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("group-info-members")));
  ASSERT_TRUE(a.waitForWidget(QStringLiteral("row-group-member-%1").arg(kSecondUserId)))
      << E2ESteps::describe(a);
  ASSERT_TRUE(a.widget(QStringLiteral("row-group-member-%1").arg(kDemoUserId))) << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("4-members"));
  ASSERT_NO_FATAL_FAILURE(back(a, QStringLiteral("group-members")));

  // 3. The group's chat, and a text the second user's open chat shows.
  const QString hello = QStringLiteral("See you all on Wednesday!");
  // The leader's attendance section stands above the chats: the chat row may lie below the window's edge.
  ASSERT_TRUE(stepsA_.scrollIntoView(a, QStringLiteral("group-chat-row-%1").arg(linkId),
                                     QStringLiteral("group-detail-%1").arg(kSharedGroupId)));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("group-chat-row-%1").arg(linkId)));
  ASSERT_TRUE(stepsA_.typeInto(a, QStringLiteral("composer-field"), hello));
  ASSERT_TRUE(displayA_.key(QStringLiteral("Return")));
  std::optional<qint64> sent;
  ASSERT_TRUE(eventually(
      [&] {
        return (sent = backendMessageId(
                    backend_, chatId,
                    [&](const QJsonObject& m) { return m[QStringLiteral("content")].toString() == hello; }))
            .has_value();
      },
      30000))
      << E2ESteps::describe(a);
  ASSERT_TRUE(b.waitForWidget(QStringLiteral("message-list-view/row-msg-srv-%1").arg(*sent)))
      << E2ESteps::describe(b);
  stepsA_.keep(a, QStringLiteral("5-sent"));
  stepsB_.keep(b, QStringLiteral("5-received"));

  // 4. A new group with a weekly schedule: Friday at 19:30.
  const QString name = QStringLiteral("Friday supper club");
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("home-rail-module-smallGroups")));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("groups-create-button")));
  ASSERT_TRUE(stepsA_.typeInto(a, QStringLiteral("group-form-name"), name));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("group-form-schedule")));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("group-form-day-5")));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("group-form-time-field")));
  ASSERT_TRUE(displayA_.key(QStringLiteral("ctrl+a")));
  ASSERT_TRUE(displayA_.type(QStringLiteral("19:30")));
  ASSERT_TRUE(displayA_.key(QStringLiteral("Return")));
  stepsA_.keep(a, QStringLiteral("6-form"));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("group-form-submit")));
  std::optional<QJsonObject> created;
  ASSERT_TRUE(eventually(
      [&] {
        created =
            backendGroup(backend_, [&](const QJsonObject& g) { return g[QStringLiteral("name")] == name; });
        return created.has_value();
      },
      30000))
      << E2ESteps::describe(a);
  EXPECT_EQ((*created)[QStringLiteral("dayOfWeek")].toInt(), 5);
  EXPECT_EQ((*created)[QStringLiteral("meetingTime")].toString(), QStringLiteral("19:30"));
  const qint64 createdId = (*created)[QStringLiteral("id")].toInteger();

  // 5. Found in the list by its name. It has no district, so a district still chosen is reset first (the
  // filter is forgotten once no groups screen shows, as while the chat was open).
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("groups-filter-button")));
  ASSERT_TRUE(a.waitForWidget(QStringLiteral("groups-filter-district-row"))) << E2ESteps::describe(a);
  if (a.waitForWidget(QStringLiteral("groups-filter-reset"), 2000)) {
    ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("groups-filter-reset")));
  }
  ASSERT_TRUE(displayA_.key(QStringLiteral("Escape")));
  ASSERT_TRUE(stepsA_.typeInto(a, QStringLiteral("groups-search-row"), QStringLiteral("supper"),
                               QStringLiteral("list-search-top-bar")));
  ASSERT_TRUE(a.waitForWidget(ownRow(createdId))) << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("7-found"));

  // 6. Its attendance reminder, turned on in the group's form: the day after the meeting's start by default.
  ASSERT_TRUE(stepsA_.clickOn(a, ownRow(createdId)));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("group-detail-edit")));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("group-form-reminder-enabled-switch")));
  ASSERT_TRUE(a.waitForWidget(QStringLiteral("group-form-reminder-when"))) << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("8-reminder"));
  // Saved with the top bar's check: the form is taller than the window.
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("group-form-check")));
  ASSERT_TRUE(eventually(
      [&] {
        const std::optional<QJsonObject> g = groupById(backend_, createdId);
        return g && (*g)[QStringLiteral("reminderEnabled")].toBool();
      },
      30000))
      << E2ESteps::describe(a);
  const QJsonObject saved = *groupById(backend_, createdId);
  EXPECT_EQ(saved[QStringLiteral("reminderDayOfWeek")].toInt(), 5);
  EXPECT_EQ(saved[QStringLiteral("reminderTime")].toString(), QStringLiteral("21:30"));
  stepsA_.keep(a, QStringLiteral("9-saved"));
}

}  // namespace
