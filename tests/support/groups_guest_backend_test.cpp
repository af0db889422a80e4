// ctest-label: realtime (loopback sockets and servers, on real time)
// The second church's public groups on the local test backend through the client's REST objects and the
// real realtime server: its cards lie around one city, close enough in one place to gather into one pin at
// city zoom, and narrow by district, station and position; a join request is checked against the church's
// join documents and the sender's earlier requests, opens a chat with the group's leaders and makes the
// sender a guest of the church; a meeting made or falling due tells the group's people on their user
// channels that its survey can be filled in.
#include "tests/support/test_backend.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/qt_http_transport.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/group_core_api.h"
#include "halvoren_api/api/group_public_api.h"
#include "halvoren_api/api/workspace_join_documents_api.h"
#include "tests/support/backend/groups_store.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/realtime_listener_testing.h"

#include <QtCore/QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace halvoren::testing {
namespace groups_guest_backend_test {
namespace {

// A new Idempotency-Key: each request below is its own attempt.
QString freshKey() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::HttpException;
using foundation::Json;
using foundation::testing::runTask;

const QString kSlug = u"riverside"_s;
constexpr qint64 kNevskyGroup = 44;       // led by 147 alone; Wednesdays at 19:00
constexpr qint64 kVasilievskyGroup = 46;  // led by 112 and 148
constexpr qint64 kLeaderless = 71;
constexpr qint64 kGraceGroup = 1;  // on the first church's public page
constexpr qint64 kNevskyLeader = 147;
const QString kNevskyLeaderPhone = u"+79990000047"_s;
constexpr qint64 kRunningClub = 63;  // led by 148 alone
constexpr qint64 kRunningLeader = 148;
const QString kRunningLeaderPhone = u"+79990000048"_s;
const QString kStrangerPhone = u"+79990000002"_s;  // the second demo user: no place in the second church

// Nevsky prospekt, the middle of the second church's city.
constexpr double kCityLat = 59.9343;
constexpr double kCityLng = 30.3351;

struct Refusal {
  int status = 200;
  QString code;
  QString kind;        // error.payload.kind
  QString retryAfter;  // the Retry-After header
  bool operator==(const Refusal&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Refusal& r) {
  return out << r.status << " " << r.code.toStdString() << " kind=" << r.kind.toStdString()
             << " retry-after=" << r.retryAfter.toStdString();
}

template <typename T>
Refusal refusalOf(QCoro::Task<T> task) {
  try {
    runTask(std::move(task));
  } catch (const HttpException& e) {
    if (!e.response()) return {-1, e.toString()};
    Refusal out{e.response()->statusCode.value_or(0)};
    const Json* body = e.response()->data.json();
    if (body && body->is_object() && body->contains("error") && (*body)["error"].is_object()) {
      const Json& error = (*body)["error"];
      out.code = foundation::jsonString(error.value("code", Json("")));
      if (error.contains("payload") && error["payload"].is_object())
        out.kind = foundation::jsonString(error["payload"].value("kind", Json("")));
    }
    out.retryAfter = e.response()->headers.value(u"retry-after"_s).value_or(QString());
    return out;
  }
  return {};
}

class GroupsGuestBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    anonymous_ =
        std::make_shared<foundation::HttpClient>(foundation::BaseOptions{.baseUrl = backend_.baseUrl()},
                                                 std::make_shared<foundation::QtHttpTransport>(realClock_));
  }

  BackendSession signIn(const QString& phone) { return signInToBackend(backend_, realClock_, phone); }

  // The consents that cover the church's documents as they stand.
  QList<api::JoinWorkspaceConsentItem> currentConsents() {
    const auto documents =
        runTask(api::WorkspaceJoinDocumentsApi(anonymous_).getWorkspaceJoinDocuments(kSlug)).data.value();
    QList<api::JoinWorkspaceConsentItem> consents;
    for (const auto& d : documents.data.documents)
      consents.append({.kind = d.kind, .consentVersion = d.textVersion, .consentHash = d.textHash});
    return consents;
  }

  static api::GroupJoinRequest joinRequest(QList<api::JoinWorkspaceConsentItem> consents,
                                           const QString& message = u"Hello! May I come on Wednesday?"_s) {
    return api::GroupJoinRequest{.message = message, .consents = std::move(consents)};
  }

  // Every public card of a church, walking the cursor.
  QList<api::GroupPublicCard> allCards(const QString& slug, std::optional<double> lat = {},
                                       std::optional<double> lng = {}, std::optional<qint64> radius = {},
                                       std::optional<qint64> district = {},
                                       std::optional<qint64> station = {}) {
    QList<api::GroupPublicCard> all;
    std::optional<QString> cursor;
    int pages = 0;
    do {
      const auto page = runTask(api::GroupPublicApi(anonymous_)
                                    .listPublicGroups(slug, lat, lng, radius, district, station, cursor))
                            .data.value();
      all.append(page.data);
      cursor = page.pagination.hasMore ? page.pagination.cursor : std::nullopt;
    } while (cursor && ++pages < 10);
    return all;
  }

  foundation::FakeClock clock_{foundation::DateTime::utc(2030, 6, 15, 9)};  // a Saturday
  foundation::SystemClock realClock_;
  TestBackend backend_{clock_};
  std::shared_ptr<foundation::HttpClient> anonymous_;
};

TEST_F(GroupsGuestBackendTest, TheSecondChurchsPublicGroupsLieAroundOneCityAndGatherAtCityZoom) {
  const QList<api::GroupPublicCard> cards = allCards(kSlug);
  ASSERT_GE(cards.size(), 30);
  int placed = 0;
  int closePairs = 0;
  for (const api::GroupPublicCard& card : cards) {
    EXPECT_FALSE(card.distanceKm.has_value()) << "a distance without a position";
    if (!card.latitude) continue;
    ++placed;
    EXPECT_LT(GroupsStore::distanceKm(kCityLat, kCityLng, *card.latitude, *card.longitude), 25)
        << card.name.toStdString() << " is out of town";
    for (const api::GroupPublicCard& other : cards) {
      // Within 300 m: one pin at city zoom, apart once the map is close.
      if (other.id > card.id && other.latitude &&
          GroupsStore::distanceKm(*card.latitude, *card.longitude, *other.latitude, *other.longitude) < 0.3)
        ++closePairs;
    }
  }
  EXPECT_GE(cards.size() - placed, 3) << "online groups have no place";
  EXPECT_GE(closePairs, 3);
  EXPECT_TRUE(std::none_of(cards.begin(), cards.end(), [](const auto& c) { return c.id == kGraceGroup; }))
      << "a group of the first church on the second's page";

  const api::GroupPublicCard& nevsky =
      *std::find_if(cards.begin(), cards.end(), [](const auto& c) { return c.id == kNevskyGroup; });
  ASSERT_TRUE(nevsky.districtId && nevsky.nearestStationId && nevsky.latitude);
  struct Case {
    const char* name;
    QList<api::GroupPublicCard> got;
    std::function<bool(const api::GroupPublicCard&)> holds;
  };
  const Case cases[] = {
      {"district", allCards(kSlug, {}, {}, {}, nevsky.districtId),
       [&](const auto& c) { return c.districtId == nevsky.districtId && c.districtName; }},
      {"station", allCards(kSlug, {}, {}, {}, {}, nevsky.nearestStationId),
       [&](const auto& c) { return c.nearestStationId == nevsky.nearestStationId && c.nearestStationName; }},
      {"2 km around Nevsky", allCards(kSlug, kCityLat, kCityLng, 2),
       [](const auto& c) { return c.distanceKm && *c.distanceKm <= 2.05; }},
      {"district and station at once",
       allCards(kSlug, {}, {}, {}, nevsky.districtId, nevsky.nearestStationId),
       [&](const auto& c) {
         return c.districtId == nevsky.districtId && c.nearestStationId == nevsky.nearestStationId;
       }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(std::any_of(c.got.begin(), c.got.end(), [](const auto& card) {
      return card.id == kNevskyGroup;
    })) << c.name;
    EXPECT_LT(c.got.size(), cards.size()) << c.name << " filtered nothing";
    EXPECT_TRUE(std::all_of(c.got.begin(), c.got.end(), c.holds)) << c.name;
  }
  // A position without a radius measures every placed card and drops none.
  const QList<api::GroupPublicCard> measured = allCards(kSlug, kCityLat, kCityLng);
  EXPECT_EQ(measured.size(), cards.size());
  EXPECT_EQ(
      std::count_if(measured.begin(), measured.end(), [](const auto& c) { return c.distanceKm.has_value(); }),
      placed);
}

TEST_F(GroupsGuestBackendTest, AJoinRequestIsRefusedWithTheCodesTheClientMaps) {
  const BackendSession guest = signIn(TestBackend::demoPhone());  // a guest of the second church
  const BackendSession leader = signIn(kNevskyLeaderPhone);
  const api::GroupPublicApi asGuest(guest.client);
  QList<api::JoinWorkspaceConsentItem> stale = currentConsents();
  stale.first().consentVersion = u"0.9"_s;

  struct Case {
    const char* name;
    std::function<Refusal()> call;
    Refusal expected;
  };
  const Case cases[] = {
      {"not signed in",
       [&] {
         return refusalOf(
             api::GroupPublicApi(anonymous_)
                 .requestGroupJoin(kSlug, kNevskyGroup, freshKey(), joinRequest(currentConsents())));
       },
       {401, u"AUTH.UNAUTHORIZED"_s}},
      {"an unknown church",
       [&] {
         return refusalOf(asGuest.requestGroupJoin(u"nowhere"_s, kNevskyGroup, freshKey(), joinRequest({})));
       },
       {404, u"WORKSPACE.NOT_FOUND"_s}},
      {"another church's group",
       [&] {
         return refusalOf(
             asGuest.requestGroupJoin(kSlug, kGraceGroup, freshKey(), joinRequest(currentConsents())));
       },
       {404, u"GROUP.NOT_FOUND"_s}},
      {"a message of nine characters",
       [&] {
         return refusalOf(asGuest.requestGroupJoin(kSlug, kNevskyGroup, freshKey(),
                                                   joinRequest(currentConsents(), u"  123456789  "_s)));
       },
       {400, u"REQUEST.INVALID"_s}},
      {"no leader",
       [&] {
         return refusalOf(
             asGuest.requestGroupJoin(kSlug, kLeaderless, freshKey(), joinRequest(currentConsents())));
       },
       {409, u"GROUP.NO_LEADER"_s}},
      {"the leader asking their own group",
       [&] {
         return refusalOf(
             api::GroupPublicApi(leader.client)
                 .requestGroupJoin(kSlug, kNevskyGroup, freshKey(), joinRequest(currentConsents())));
       },
       {409, u"GROUP.SELF_LEADER"_s}},
      {"a version that is not the current one",
       [&] {
         return refusalOf(asGuest.requestGroupJoin(kSlug, kNevskyGroup, freshKey(), joinRequest(stale)));
       },
       {409, u"CONSENT.STALE_VERSION"_s}},
      {"the required document left out",
       [&] { return refusalOf(asGuest.requestGroupJoin(kSlug, kNevskyGroup, freshKey(), joinRequest({}))); },
       {409, u"CONSENT.SET_INCOMPLETE"_s}},
      {"the first request",
       [&] {
         return refusalOf(
             asGuest.requestGroupJoin(kSlug, kNevskyGroup, freshKey(), joinRequest(currentConsents())));
       },
       {}},
      {"the same group again",
       [&] {
         return refusalOf(
             asGuest.requestGroupJoin(kSlug, kNevskyGroup, freshKey(), joinRequest(currentConsents())));
       },
       {429, u"GROUP_JOIN_REQUEST.RATE_LIMIT"_s, u"pair"_s, u"30"_s}},
      {"the same group again, consents aside",
       [&] { return refusalOf(asGuest.requestGroupJoin(kSlug, kNevskyGroup, freshKey(), joinRequest({}))); },
       {429, u"GROUP_JOIN_REQUEST.RATE_LIMIT"_s, u"pair"_s, u"30"_s}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call(), c.expected) << c.name;

  // Signed once, the required document need not be sent again.
  EXPECT_EQ(refusalOf(asGuest.requestGroupJoin(kSlug, kVasilievskyGroup, freshKey(), joinRequest({}))),
            Refusal{});
  // A public page taken down refuses before anything else is looked at.
  backend_.groups().privateShowcases.insert(TestBackend::demoGuestWorkspaceId);
  EXPECT_EQ(refusalOf(asGuest.requestGroupJoin(kSlug, 45, freshKey(), joinRequest(currentConsents()))),
            (Refusal{403, u"WORKSPACE.NOT_PUBLIC"_s}));
}

TEST_F(GroupsGuestBackendTest, ARequestOpensAChatWithTheLeadersAndMakesAStrangerAGuest) {
  const BackendSession stranger = signIn(kStrangerPhone);
  const BackendSession guest = signIn(TestBackend::demoPhone());
  const BackendSession leader = signIn(kRunningLeaderPhone);
  Listener leaderHears(leader.client, backend_.realtime().url(), {u"user:%1"_s.arg(kRunningLeader)});

  struct Case {
    const char* name;
    const BackendSession& sender;
    qint64 groupId;
    QString membershipStatus;  // of the reply
    QString chatType;
    QList<qint64> chatPeople;  // besides the sender
  };
  const Case cases[] = {
      {"a stranger to the only leader",
       stranger,
       kRunningClub,
       u"CREATED"_s,
       u"PERSONAL"_s,
       {kRunningLeader}},
      {"a guest to two leaders", guest, kVasilievskyGroup, u"EXISTING"_s, u"GROUP"_s, {112, 148}},
  };
  for (const Case& c : cases) {
    const QString text = u"Hello, I would like to join (%1)"_s.arg(c.groupId);
    const auto reply =
        runTask(api::GroupPublicApi(c.sender.client)
                    .requestGroupJoin(kSlug, c.groupId, freshKey(), joinRequest(currentConsents(), text)))
            .data.value()
            .data;
    EXPECT_EQ(api::toWire(reply.membershipStatus), c.membershipStatus) << c.name;
    EXPECT_EQ(reply.message.content, text) << c.name;
    const Json messages = *backend_.inspect(u"messages %1"_s.arg(reply.chatId));
    ASSERT_FALSE(messages.empty()) << c.name;
    EXPECT_EQ(foundation::jsonString(messages.back()["content"]), text) << c.name;
    const BackendChat* chat = backend_.groups().chats().find(reply.chatId);
    ASSERT_NE(chat, nullptr) << c.name;
    EXPECT_EQ(chat->type, c.chatType) << c.name;
    QList<qint64> people;
    for (const BackendChatMember& m : chat->members) people.append(m.userId);
    std::sort(people.begin(), people.end());
    QList<qint64> expected = c.chatPeople;
    expected.append(c.sender.userId);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(people, expected) << c.name;
    EXPECT_FALSE(backend_.groups().find(c.groupId)->memberUserIds.contains(c.sender.userId))
        << c.name << ": a request is no place in the group yet";
  }
  const Json taken = *backend_.inspect(u"join-requests"_s);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0]["userId"], stranger.userId);
  EXPECT_EQ(taken[0]["groupId"], kRunningClub);
  const Json memberships = *backend_.inspect(u"memberships %1"_s.arg(stranger.userId));
  EXPECT_TRUE(std::any_of(memberships.begin(), memberships.end(), [](const Json& m) {
    return m["workspaceId"] == TestBackend::demoGuestWorkspaceId && m["status"] == "GUEST";
  })) << memberships.dump();
  EXPECT_TRUE(foundation::testing::spinUntil(
      [&] {
        const QList<Json> made = leaderHears.events(u"user:%1"_s.arg(kRunningLeader), "chat.created");
        return std::any_of(made.begin(), made.end(), [](const Json& e) { return e["type"] == "PERSONAL"; });
      },
      10s))
      << "the leader's client learns of the new personal chat";
}

TEST_F(GroupsGuestBackendTest, AMeetingMadeOrFallingDueTellsTheGroupsPeopleItsSurveyIsOpen) {
  const BackendSession leader = signIn(kNevskyLeaderPhone);
  const BackendGroup& group = *backend_.groups().find(kNevskyGroup);
  ASSERT_EQ(group.dayOfWeek, 3);
  const QString leaderChannel = u"user:%1"_s.arg(kNevskyLeader);
  Listener leaderHears(leader.client, backend_.realtime().url(), {leaderChannel});
  const BackendSession member = signIn(u"+79990000051"_s);  // 151, a member who does not lead
  ASSERT_TRUE(group.memberUserIds.contains(member.userId));
  ASSERT_FALSE(group.leaderUserIds.contains(member.userId));
  const QString memberChannel = u"user:%1"_s.arg(member.userId);
  Listener memberHears(member.client, backend_.realtime().url(), {memberChannel});
  // The member's other groups meet in the same days; only this group's notices count.
  const auto surveys = [&] {
    QList<Json> ours;
    for (const Json& e : memberHears.events(memberChannel, "group.survey_available")) {
      if (e.value("groupId", 0) == kNevskyGroup) ours.append(e);
    }
    return ours;
  };

  // A meeting marked for a past day is open at once.
  const api::MeetingResponse made =
      runTask(api::GroupCoreApi(leader.client).createMeeting(kNevskyGroup, freshKey(), u"2030-06-13"_s))
          .data.value()
          .data;
  for (const auto& [who, listener, channel] : {std::tuple("leader", &leaderHears, leaderChannel),
                                               std::tuple("member", &memberHears, memberChannel)}) {
    const Json event = listener->waitFor(channel, "group.survey_available");
    EXPECT_EQ(event.value("meetingId", 0), made.id) << who;
    EXPECT_EQ(event.value("groupId", 0), kNevskyGroup) << who;
    EXPECT_EQ(event.value("scheduledDate", ""), "2030-06-13") << who;
  }

  // Wednesday 19 June at 19:00 the week's meeting is made and announced, not a minute before.
  const auto meetingOn = [&](const QDate& date) -> const BackendGroupMeeting* {
    for (const BackendGroupMeeting& m : group.meetings) {
      if (m.date == date) return &m;
    }
    return nullptr;
  };
  const foundation::DateTime wednesday =
      foundation::DateTime::fromQDateTime(QDateTime(QDate(2030, 6, 19), QTime(19, 0)));
  clock_.advance(
      std::chrono::milliseconds(wednesday.millisecondsSinceEpoch() - clock_.now().millisecondsSinceEpoch()) -
      1min);
  EXPECT_EQ(meetingOn(QDate(2030, 6, 19)), nullptr);
  clock_.advance(1min);
  const BackendGroupMeeting* week = meetingOn(QDate(2030, 6, 19));
  ASSERT_NE(week, nullptr);
  EXPECT_TRUE(week->announced);
  const qint64 weekId = week->id;
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return surveys().size() == 2; }, 10s));
  const Json due = surveys().last();
  EXPECT_EQ(due.value("meetingId", 0), weekId);
  EXPECT_EQ(due.value("reason", ""), "DUE");
  // The leader's pending list holds it (signed in again: the first token ran out on the way).
  const BackendSession later = signIn(kNevskyLeaderPhone);
  const auto pending = runTask(api::GroupCoreApi(later.client).listPendingAttendance()).data.value().data;
  EXPECT_TRUE(
      std::any_of(pending.begin(), pending.end(), [&](const auto& p) { return p.meetingId == weekId; }));

  // A meeting made ahead of its day waits for that day's meeting time.
  const api::MeetingResponse ahead =
      runTask(api::GroupCoreApi(later.client).createMeeting(kNevskyGroup, freshKey(), u"2030-06-21"_s))
          .data.value()
          .data;
  clock_.advance(24h);
  EXPECT_FALSE(meetingOn(QDate(2030, 6, 21))->announced);
  clock_.advance(24h);
  EXPECT_TRUE(meetingOn(QDate(2030, 6, 21))->announced);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return surveys().size() == 3; }, 10s));
  EXPECT_EQ(surveys().last().value("meetingId", 0), ahead.id);
  EXPECT_EQ(group.meetings.size(), 3) << "the 13th, the 19th and the 21st, once each";
}

}  // namespace
}  // namespace groups_guest_backend_test
}  // namespace halvoren::testing
