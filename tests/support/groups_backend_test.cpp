// ctest-label: realtime (loopback sockets and servers, on real time)
// Small groups on the local test backend through the client's REST objects: the groups come in cursor pages
// of 100, the catalogue narrows by district, station and distance, refusals carry the codes the client
// maps, a message to a group's leaders lands in a chat with them, and a group created with its chat, changed
// and archived reads back as it was left; every reply decodes with the generated envelopes.
#include "tests/support/signed_in_http_client.h"
#include "tests/support/test_backend.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/group_core_api.h"
#include "halvoren_api/api/group_directory_api.h"
#include "tests/support/backend/groups_store.h"

#include <QtCore/QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren::testing {
namespace groups_backend_test {
namespace {

// A new Idempotency-Key: each create below is its own attempt.
QString freshKey() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

using namespace Qt::StringLiterals;
using foundation::HttpException;
using foundation::Json;
using foundation::testing::runTask;

constexpr qint64 kDemoGroup = 1;         // led by the demo user, shared with the second demo user
constexpr qint64 kPendingChatGroup = 8;  // its chat is still being made when the backend starts

QString codeOf(const HttpException& e) {
  if (!e.response()) return {};
  const Json* body = e.response()->data.json();
  if (!body || !body->is_object() || !body->contains("error") || !(*body)["error"].is_object()) return {};
  return foundation::jsonString((*body)["error"]["code"]);
}

template <typename T>
std::pair<int, QString> refusalOf(QCoro::Task<T> task) {
  try {
    runTask(std::move(task));
  } catch (const HttpException& e) {
    return {e.response() ? e.response()->statusCode.value_or(0) : 0, codeOf(e)};
  }
  return {200, QString()};
}

struct Client {
  std::shared_ptr<foundation::HttpClient> http;
  std::shared_ptr<api::GroupCoreApi> groups;
  std::shared_ptr<api::GroupDirectoryApi> directory;
};

class GroupsBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
  }

  Client signIn(const QString& phone) {
    auto client = signedInHttpClient(backend_, realClock_, phone);
    return Client{client, std::make_shared<api::GroupCoreApi>(client),
                  std::make_shared<api::GroupDirectoryApi>(client)};
  }

  // Every group the client lists, walking the cursor; the number of requests in `pages`.
  QList<api::GroupResponse> allGroups(const api::GroupCoreApi& api, int& pages) {
    QList<api::GroupResponse> all;
    std::optional<QString> cursor;
    pages = 0;
    do {
      const api::ListGroupsApiResponse page = runTask(api.listGroups(cursor)).data.value();
      ++pages;
      EXPECT_LE(page.data.size(), 100);
      all.append(page.data);
      cursor = page.pagination.hasMore ? page.pagination.cursor : std::nullopt;
    } while (cursor && pages < 20);
    return all;
  }

  // A GET that the REST classes do not have, read with the envelope the client reads it with.
  Json getJson(const Client& client, const QString& path, const QString& from) {
    auto options = client.http->compose(u"GET"_s, path);
    options->queryParameters.insert(u"from"_s, from);
    const foundation::HttpResponse response = runTask(client.http->fetch(options));
    return *response.data.json();
  }

  foundation::FakeClock clock_{foundation::DateTime::utc(2030, 6, 15, 9)};
  foundation::SystemClock realClock_;
  TestBackend backend_{clock_};
};

TEST_F(GroupsBackendTest, GroupsComeInCursorPagesOfAHundredAndEachViewerSeesTheirOwn) {
  // 170 more groups of the demo workspace make 210 for a manager: three pages.
  GroupsStore& store = backend_.groups();
  for (int i = 0; i < 170; ++i) {
    BackendGroup g;
    g.id = store.nextGroupId++;
    g.workspaceId = TestBackend::demoWorkspaceId;
    g.name = u"Extra %1"_s.arg(i);
    g.createdAt = clock_.now();
    g.leaderUserIds = {103};
    g.memberUserIds = {103};
    store.groups.emplace(g.id, g);
  }
  const Client manager = signIn(TestBackend::demoPhone());
  int pages = 0;
  const QList<api::GroupResponse> seen = allGroups(*manager.groups, pages);
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(seen.size(), 210);
  QSet<qint64> ids;
  for (const api::GroupResponse& g : seen) {
    ids.insert(g.id);
    EXPECT_EQ(g.workspaceId, TestBackend::demoWorkspaceId);
    EXPECT_EQ(g.viewerRole, u"ADMIN"_s);
  }
  EXPECT_EQ(ids.size(), 210) << "a group came twice";

  // A plain member sees only the groups they are in, with their own role and pin.
  const Client member = signIn(TestBackend::demoSecondPhone());
  const QList<api::GroupResponse> mine = allGroups(*member.groups, pages);
  ASSERT_FALSE(mine.isEmpty());
  EXPECT_LT(mine.size(), 40);
  for (const api::GroupResponse& g : mine) {
    EXPECT_EQ(g.viewerIsMember, true) << g.name.toStdString();
    EXPECT_TRUE(g.viewerRole == u"MEMBER"_s || g.viewerRole == u"LEADER"_s) << g.viewerRole.toStdString();
    EXPECT_FALSE(g.isPinned);
  }
  const auto demo = std::find_if(seen.begin(), seen.end(), [](const auto& g) { return g.id == kDemoGroup; });
  ASSERT_NE(demo, seen.end());
  EXPECT_TRUE(demo->isPinned);
  EXPECT_EQ(demo->leaderUserIds, QList<qint64>{TestBackend::demoUserId});
}

TEST_F(GroupsBackendTest, TheCatalogueNarrowsByDistrictStationAndDistance) {
  const Client client = signIn(TestBackend::demoSecondPhone());
  const auto cards = [&](std::optional<double> lat, std::optional<double> lng, std::optional<qint64> radius,
                         std::optional<qint64> district, std::optional<qint64> station) {
    return runTask(client.directory->listGroupsDirectory(lat, lng, radius, district, station))
        .data.value()
        .data;
  };
  const QList<api::GroupPublicCard> all = cards({}, {}, {}, {}, {});
  ASSERT_GE(all.size(), 30);
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const auto& c) { return c.viewerIsMember == false; }))
      << "no card of a group the viewer is not in";

  const api::GroupPublicCard& first = all.first();
  ASSERT_TRUE(first.districtId && first.nearestStationId && first.latitude && first.longitude);
  struct Case {
    const char* name;
    std::function<bool(const api::GroupPublicCard&)> holds;
    QList<api::GroupPublicCard> got;
  };
  const Case cases[] = {
      {"district",
       [&](const auto& c) { return c.districtId == first.districtId && c.districtName.has_value(); },
       cards({}, {}, {}, first.districtId, {})},
      {"station",
       [&](const auto& c) {
         return c.nearestStationId == first.nearestStationId && c.nearestStationName.has_value();
       },
       cards({}, {}, {}, {}, first.nearestStationId)},
      {"2 km around the first group",
       [](const auto& c) { return c.distanceKm.has_value() && *c.distanceKm <= 2.05; },
       cards(first.latitude, first.longitude, 2, {}, {})},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.got.isEmpty()) << c.name;
    EXPECT_LT(c.got.size(), all.size()) << c.name << " filtered nothing";
    EXPECT_TRUE(std::all_of(c.got.begin(), c.got.end(), c.holds)) << c.name;
    EXPECT_TRUE(std::any_of(c.got.begin(), c.got.end(), [&](const auto& card) {
      return card.id == first.id;
    })) << c.name;
  }
  for (const api::GroupPublicCard& card : all) {
    EXPECT_FALSE(card.distanceKm.has_value()) << "a distance without a position";
    EXPECT_EQ(card.leaderFirstNames.size(), card.leaders.value_or(QList<api::GroupDirectoryLeader>()).size());
  }
  const api::GroupPublicCard one =
      runTask(client.directory->getGroupDirectoryCard(first.id)).data.value().data;
  EXPECT_EQ(one.name, first.name);
}

TEST_F(GroupsBackendTest, RefusalsCarryTheCodesTheClientMaps) {
  const Client manager = signIn(TestBackend::demoPhone());
  const Client member = signIn(TestBackend::demoSecondPhone());
  GroupsStore& store = backend_.groups();
  const qint64 otherLeader = store.find(kDemoGroup)->memberUserIds.at(2);
  qint64 noAttendance = 0;
  qint64 unlisted = 0;
  for (const auto& [id, g] : store.groups) {
    if (!g.attendanceEnabled && g.workspaceId == TestBackend::demoWorkspaceId) noAttendance = id;
    if (!g.listedInDirectory && !g.memberUserIds.contains(TestBackend::demoSecondUserId)) unlisted = id;
  }
  ASSERT_NE(noAttendance, 0);
  ASSERT_NE(unlisted, 0);
  const qint64 pendingLink = store.find(kPendingChatGroup)->chats.first().id;

  struct Case {
    const char* name;
    std::function<std::pair<int, QString>()> call;
    int status;
    QString code;
  };
  const Case cases[] = {
      {"unknown group", [&] { return refusalOf(manager.groups->getGroup(9999)); }, 404, u"GROUP.NOT_FOUND"_s},
      {"the last leader",
       [&] { return refusalOf(manager.groups->removeGroupLeader(kDemoGroup, TestBackend::demoUserId)); }, 409,
       u"GROUP.LAST_LEADER"_s},
      {"a member who leads",
       [&] { return refusalOf(manager.groups->removeGroupMember(kDemoGroup, TestBackend::demoUserId)); }, 409,
       u"GROUP.MEMBER_IS_LEADER"_s},
      {"a chat still being made",
       [&] { return refusalOf(manager.groups->setGroupDefaultChat(kPendingChatGroup, pendingLink)); }, 404,
       u"GROUP.CHAT_NOT_READY"_s},
      {"a member changing the group",
       [&] {
         return refusalOf(member.groups->updateGroup(kDemoGroup, api::UpdateGroupRequest{.name = u"Mine"_s}));
       },
       403, u"GROUP.ACCESS_DENIED"_s},
      {"a member creating a group",
       [&] {
         return refusalOf(member.groups->createGroup(freshKey(), api::CreateGroupRequest{.name = u"Mine"_s}));
       },
       403, u"GROUP.ACCESS_DENIED"_s},
      {"a member removing members",
       [&] { return refusalOf(member.groups->removeGroupMember(kDemoGroup, otherLeader)); }, 403,
       u"GROUP.ACCESS_DENIED"_s},
      {"a meeting where attendance is off",
       [&] { return refusalOf(manager.groups->createMeeting(noAttendance, freshKey(), u"2030-06-10"_s)); },
       409, u"GROUP.ATTENDANCE_DISABLED"_s},
      {"an unknown meeting", [&] { return refusalOf(manager.groups->getMeeting(kDemoGroup, 99999)); }, 404,
       u"GROUP.MEETING_NOT_FOUND"_s},
      {"a card outside the catalogue",
       [&] { return refusalOf(member.directory->getGroupDirectoryCard(unlisted)); }, 404,
       u"GROUP.NOT_IN_DIRECTORY"_s},
      {"writing to oneself as the leader",
       [&] {
         return refusalOf(manager.directory->contactGroupLeader(
             kDemoGroup, freshKey(), api::GroupContactLeaderRequest{.message = u"Hello, my own group"_s}));
       },
       409, u"GROUP.SELF_LEADER"_s},
      {"a message of nine characters",
       [&] {
         return refusalOf(member.directory->contactGroupLeader(
             5 + 2, freshKey(), api::GroupContactLeaderRequest{.message = u"  123456789  "_s}));
       },
       400, u"REQUEST.INVALID"_s},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call(), std::pair(c.status, c.code)) << c.name;

  // With the module off, every group route refuses with the module code.
  store.disabledWorkspaces.insert(TestBackend::demoWorkspaceId);
  EXPECT_EQ(refusalOf(member.groups->listGroups()), std::pair(403, u"GROUP.MODULE_DISABLED"_s));
  EXPECT_EQ(refusalOf(member.directory->listGroupsDirectory()), std::pair(403, u"GROUP.MODULE_DISABLED"_s));
}

TEST_F(GroupsBackendTest, AMessageToTheLeadersLandsInAChatWithThemAndReusesIt) {
  const Client member = signIn(TestBackend::demoSecondPhone());
  GroupsStore& store = backend_.groups();
  // A group with one leader the second user is not in, and one with two.
  qint64 single = 0;
  qint64 pair = 0;
  for (const auto& [id, g] : store.groups) {
    if (g.workspaceId != TestBackend::demoWorkspaceId || !g.listedInDirectory ||
        g.memberUserIds.contains(TestBackend::demoSecondUserId))
      continue;
    if (g.leaderUserIds.size() == 1 && single == 0) single = id;
    if (g.leaderUserIds.size() == 2 && pair == 0) pair = id;
  }
  ASSERT_TRUE(single && pair);
  for (qint64 groupId : {single, pair}) {
    const QString text = u"Hello! May I come on Wednesday?"_s;
    const api::GroupContactLeaderResponse first =
        runTask(member.directory->contactGroupLeader(
                    groupId, freshKey(), api::GroupContactLeaderRequest{.message = u"  "_s + text}))
            .data.value()
            .data;
    EXPECT_EQ(first.message.content, text);
    EXPECT_EQ(first.message.senderId, TestBackend::demoSecondUserId);
    const api::GroupContactLeaderResponse second =
        runTask(member.directory->contactGroupLeader(
                    groupId, freshKey(), api::GroupContactLeaderRequest{.message = u"And bring a friend?"_s}))
            .data.value()
            .data;
    EXPECT_EQ(second.chatId, first.chatId) << "a second chat for the same leaders";
    const BackendChat* chat = backend_.groups().chats().find(first.chatId);
    ASSERT_NE(chat, nullptr);
    for (qint64 leader : store.find(groupId)->leaderUserIds)
      EXPECT_NE(ChatStore::member(*chat, leader), nullptr);
    EXPECT_NE(ChatStore::member(*chat, TestBackend::demoSecondUserId), nullptr);
    EXPECT_EQ(chat->members.size(), store.find(groupId)->leaderUserIds.size() + 1);
    const Json messages = backend_.inspect(u"messages %1"_s.arg(first.chatId)).value();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(foundation::jsonString(messages.back()["content"]), u"And bring a friend?"_s);
  }
}

TEST_F(GroupsBackendTest, AGroupIsCreatedWithItsChatChangedAndArchived) {
  const Client manager = signIn(TestBackend::demoPhone());
  const api::GroupResponse created = runTask(manager.groups->createGroup(freshKey(),
                                                                         api::CreateGroupRequest{
                                                                             .name = u"  Friday supper  "_s,
                                                                             .address = u"Arbat 1"_s,
                                                                             .dayOfWeek = 5,
                                                                             .meetingTime = u"19:30"_s,
                                                                             .attendanceEnabled = true,
                                                                             .autoCreateChat = true,
                                                                         }))
                                         .data.value()
                                         .data;
  EXPECT_EQ(created.name, u"Friday supper"_s);
  EXPECT_EQ(created.dayOfWeek, 5);
  EXPECT_EQ(created.meetingTime, u"19:30"_s);
  EXPECT_EQ(created.leaderUserIds, QList<qint64>{TestBackend::demoUserId});
  EXPECT_EQ(created.memberCount, 1);

  // The chat is being made: two reads without it, then a real chat that the creator owns.
  for (int read = 0; read < 2; ++read) {
    const auto links = runTask(manager.groups->listGroupChats(created.id)).data.value().data;
    ASSERT_EQ(links.size(), 1);
    EXPECT_FALSE(links.first().chatId.has_value()) << "read " << read;
    EXPECT_TRUE(links.first().isDefault);
  }
  const auto links = runTask(manager.groups->listGroupChats(created.id)).data.value().data;
  ASSERT_TRUE(links.first().chatId.has_value());
  const BackendChat* chat = backend_.groups().chats().find(*links.first().chatId);
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(ChatStore::member(*chat, TestBackend::demoUserId)->role, u"OWNER"_s);
  EXPECT_EQ(links.first().viewerIsParticipant, true);

  // A change names only some keys; the others keep their values.
  const api::GroupResponse changed =
      runTask(manager.groups->updateGroup(created.id, api::UpdateGroupRequest{.meetingTime = u"20:00"_s,
                                                                              .reminderEnabled = true,
                                                                              .reminderDayOfWeek = 5,
                                                                              .reminderTime = u"22:00"_s}))
          .data.value()
          .data;
  EXPECT_EQ(changed.name, u"Friday supper"_s);
  EXPECT_EQ(changed.address, u"Arbat 1"_s);
  EXPECT_EQ(changed.meetingTime, u"20:00"_s);
  EXPECT_EQ(changed.reminderEnabled, true);
  EXPECT_EQ(changed.reminderTime, u"22:00"_s);
  EXPECT_EQ(
      refusalOf(manager.groups->updateGroup(created.id, api::UpdateGroupRequest{.meetingTime = u"25:00"_s})),
      std::pair(400, u"REQUEST.INVALID"_s));

  runTask(manager.groups->archiveGroup(created.id));
  EXPECT_EQ(refusalOf(manager.groups->getGroup(created.id)), std::pair(404, u"GROUP.NOT_FOUND"_s));
  int pages = 0;
  const QList<api::GroupResponse> after = allGroups(*manager.groups, pages);
  EXPECT_TRUE(std::none_of(after.begin(), after.end(), [&](const auto& g) { return g.id == created.id; }));
}

TEST_F(GroupsBackendTest, TheRosterListsLeadersFirstAndFollowsAddsAndRemovals) {
  const Client manager = signIn(TestBackend::demoPhone());
  const auto roster = [&] { return runTask(manager.groups->listGroupMembers(kDemoGroup)).data.value().data; };
  const QList<api::GroupMemberResponse> before = roster();
  ASSERT_GE(before.size(), 3);
  EXPECT_EQ(before.first().userId, TestBackend::demoUserId);
  EXPECT_TRUE(before.first().isLeader);
  EXPECT_EQ(before.first().firstName, u"Demo"_s);
  EXPECT_TRUE(std::none_of(before.begin() + 1, before.end(), [](const auto& m) { return m.isLeader; }));

  const auto candidates =
      runTask(manager.groups->listGroupMemberCandidates(kDemoGroup, u"ЛЕБЕДЕВА"_s)).data.value().data;
  ASSERT_EQ(candidates.size(), 1);
  const qint64 newcomer = candidates.first().userId;
  const auto added =
      runTask(manager.groups->addGroupMembers(
                  kDemoGroup, api::AddChatParticipantsRequest{.userIds = {newcomer, newcomer}}))
          .data.value()
          .data.addedUserIds;
  EXPECT_EQ(added, QList<qint64>{newcomer});
  EXPECT_EQ(roster().size(), before.size() + 1);
  // The newcomer is in the group's chat too, and leaves it with the group.
  const qint64 chatId = *backend_.groups().find(kDemoGroup)->chats.first().chatId;
  EXPECT_NE(ChatStore::member(*backend_.groups().chats().find(chatId), newcomer), nullptr);
  runTask(manager.groups->removeGroupMember(kDemoGroup, newcomer));
  EXPECT_EQ(roster().size(), before.size());
  EXPECT_EQ(ChatStore::member(*backend_.groups().chats().find(chatId), newcomer), nullptr);
}

TEST_F(GroupsBackendTest, AChangeSentAgainWithItsIdempotencyKeyHappensOnce) {
  const Client manager = signIn(TestBackend::demoPhone());
  const std::size_t before = backend_.groups().groups.size();
  const api::CreateGroupRequest request{.name = u"Sunday lunch"_s};
  const qint64 first = runTask(manager.groups->createGroup(u"create-1"_s, request)).data.value().data.id;
  const qint64 again = runTask(manager.groups->createGroup(u"create-1"_s, request)).data.value().data.id;
  EXPECT_EQ(again, first);
  EXPECT_EQ(backend_.groups().groups.size(), before + 1);
  EXPECT_NE(runTask(manager.groups->createGroup(u"create-2"_s, request)).data.value().data.id, first);
}

TEST_F(GroupsBackendTest, MeetingsSurveysAndAttendanceReadWithTheClientsModels) {
  const Client leader = signIn(TestBackend::demoPhone());
  const auto pending = runTask(leader.groups->listPendingAttendance()).data.value().data;
  const auto mine =
      std::find_if(pending.begin(), pending.end(), [](const auto& p) { return p.groupId == kDemoGroup; });
  ASSERT_NE(mine, pending.end()) << "the demo group's latest meeting waits for its survey";

  const api::MeetingDetailResponse detail =
      runTask(leader.groups->getMeeting(kDemoGroup, mine->meetingId)).data.value().data;
  ASSERT_FALSE(detail.roster.isEmpty());
  const api::MeetingResponse submitted =
      runTask(leader.groups->submitMeetingSurvey(
                  kDemoGroup, mine->meetingId, freshKey(),
                  api::SubmitGroupSurveyRequest{
                      .didMeet = true,
                      .guestCount = 2,
                      .attendance =
                          QList<api::GroupAttendanceEntryRequest>{
                              {.userId = detail.roster.first().userId, .status = u"PRESENT"_s}}}))
          .data.value()
          .data;
  EXPECT_EQ(submitted.status, u"SUBMITTED"_s);
  const auto after = runTask(leader.groups->listPendingAttendance()).data.value().data;
  EXPECT_TRUE(std::none_of(after.begin(), after.end(),
                           [&](const auto& p) { return p.meetingId == mine->meetingId; }));

  const auto summary = api::GetAttendanceSummaryApiResponse::fromJson(
      getJson(leader, u"/api/v1/groups/%1/attendance/summary"_s.arg(kDemoGroup), u"2030-03-15"_s));
  EXPECT_EQ(summary.data.groupId, kDemoGroup);
  EXPECT_FALSE(summary.data.meetings.isEmpty());
  EXPECT_GT(summary.data.totals.heldCount, 0);
  const auto me = api::GetMyAttendanceApiResponse::fromJson(
      getJson(leader, u"/api/v1/groups/%1/attendance/me"_s.arg(kDemoGroup), u"2030-03-15"_s));
  EXPECT_EQ(me.data.entries.size(), summary.data.meetings.size());

  const api::MeetingResponse made =
      runTask(leader.groups->createMeeting(kDemoGroup, freshKey(), u"2030-06-14"_s)).data.value().data;
  EXPECT_EQ(made.scheduledDate.date(), QDate(2030, 6, 14));
  runTask(leader.groups->deleteMeeting(kDemoGroup, made.id));
  EXPECT_EQ(refusalOf(leader.groups->getMeeting(kDemoGroup, made.id)),
            std::pair(404, u"GROUP.MEETING_NOT_FOUND"_s));
}

}  // namespace
}  // namespace groups_backend_test
}  // namespace halvoren::testing
