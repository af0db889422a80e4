// The requests of the group and ministry API classes against the fake transport: paths with their
// parameters, the fixed and optional query values in order, bodies and their absence, the public
// operations, and replies read into their envelopes.
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_testing.h"
#include "halvoren_api/api/group_core_api.h"
#include "halvoren_api/api/group_directory_api.h"
#include "halvoren_api/api/group_public_api.h"
#include "halvoren_api/api/ministry_core_api.h"
#include "halvoren_api/api/ministry_directory_api.h"
#include "halvoren_api/src/api/api_call.h"
#include "halvoren_api/src/api/api_testing.h"
#include "halvoren_api/src/model/model_decode_error.h"

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;
using foundation::testing::httpFailure;
using foundation::testing::runTask;

class GroupAndMinistryApisTest : public testing::ApiTest {
 protected:
  GroupCoreApi groups{client};
  GroupDirectoryApi directory{client};
  GroupPublicApi publicGroups{client};
  MinistryCoreApi ministries{client};
  MinistryDirectoryApi ministryDirectory{client};
};

TEST_F(GroupAndMinistryApisTest, BuildsEachRequestAsItsOperationDeclares) {
  struct Case {
    const char* what;
    std::function<void()> send;
    const char* method;
    const char* url;
    std::optional<QByteArray> body;        // none: no body and no content type
    const char* idempotencyKey = nullptr;  // the creates carry the caller's key, nothing else does
  };
  const QString root = u"https://api.example.com/api/v1"_s;
  const Case cases[] = {
      {"first group page: fixed size and planned flag", [&] { runTask(clock, groups.listGroups()); }, "GET",
       "/groups?size=100&includePlanned=false", std::nullopt},
      {"next group page: the cursor first", [&] { runTask(clock, groups.listGroups(u"c 1/2"_s)); }, "GET",
       "/groups?cursor=c+1%2F2&size=100&includePlanned=false", std::nullopt},
      {"candidates without a search text", [&] { runTask(clock, groups.listGroupMemberCandidates(12)); },
       "GET", "/groups/12/member-candidates?limit=50", std::nullopt},
      {"candidates with an empty search text",
       [&] { runTask(clock, groups.listGroupMemberCandidates(12, u""_s)); }, "GET",
       "/groups/12/member-candidates?query=&limit=50", std::nullopt},
      {"two integer path parameters", [&] { runTask(clock, groups.removeGroupMember(12, 7)); }, "DELETE",
       "/groups/12/members/7", std::nullopt},
      {"unbinding deletes the link", [&] { runTask(clock, groups.unbindGroupChat(12, 5)); }, "DELETE",
       "/groups/12/chats/5", std::nullopt},
      {"deleting posts without a body", [&] { runTask(clock, groups.deleteGroupChat(12, 5)); }, "POST",
       "/groups/12/chats/5/delete", std::nullopt},
      {"default chat posts without a body", [&] { runTask(clock, groups.setGroupDefaultChat(12, 5)); },
       "POST", "/groups/12/chats/5/default", std::nullopt},
      {"pinning posts without a body", [&] { runTask(clock, groups.pinGroup(12)); }, "POST", "/groups/12/pin",
       std::nullopt},
      {"a meeting's day in the query, no body",
       [&] { runTask(clock, groups.createMeeting(12, u"m-1"_s, u"2025-03-03"_s)); }, "POST",
       "/groups/12/meetings?date=2025-03-03", std::nullopt, "m-1"},
      {"member ids as a set",
       [&] {
         runTask(clock, groups.addGroupMembers(12, AddChatParticipantsRequest{{7, 9}}));
       },
       "POST", "/groups/12/members", QByteArray(R"({"userIds":[7,9]})")},
      {"survey body with its marks",
       [&] {
         runTask(clock, groups.submitMeetingSurvey(
                            12, 30, u"s-1"_s,
                            SubmitGroupSurveyRequest{
                                .didMeet = true,
                                .guestCount = 2,
                                .attendance = QList{GroupAttendanceEntryRequest{7, u"PRESENT"_s},
                                                    GroupAttendanceEntryRequest{8, u"LATE"_s}}}));
       },
       "POST", "/groups/12/meetings/30/survey",
       QByteArray(
           R"({"didMeet":true,"guestCount":2,"attendance":[{"userId":7,"status":"PRESENT"},{"userId":8,"status":"LATE"}]})"),
       "s-1"},
      {"update carries only what it changes",
       [&] { runTask(clock, groups.updateGroup(12, UpdateGroupRequest{.name = u"B"_s})); }, "PATCH",
       "/groups/12", QByteArray(R"({"name":"B"})")},
      {"directory without filters sends only the limit",
       [&] { runTask(clock, directory.listGroupsDirectory()); }, "GET", "/groups/directory?limit=100",
       std::nullopt},
      {"directory filters in declared order",
       [&] { runTask(clock, directory.listGroupsDirectory(55.75, 37.5, 10, 3)); }, "GET",
       "/groups/directory?lat=55.75&lng=37.5&radiusKm=10&districtId=3&limit=100", std::nullopt},
      {"card with a latitude alone", [&] { runTask(clock, directory.getGroupDirectoryCard(4, 55.5)); }, "GET",
       "/groups/directory/4?lat=55.5", std::nullopt},
      {"slug stays one path segment",
       [&] { runTask(clock, publicGroups.listPublicGroups(u"a/b c?d#e"_s, {}, {}, {}, {}, 8, u"next"_s)); },
       "GET", "/public/workspaces/a%2Fb%20c%3Fd%23e/groups?metroStationId=8&cursor=next&limit=100",
       std::nullopt},
      {"join request keeps an empty consent list",
       [&] {
         runTask(clock,
                 publicGroups.requestGroupJoin(
                     u"grace-church"_s, 4, u"j-1"_s,
                     GroupJoinRequest{.message = u"Hi"_s, .consents = QList<JoinWorkspaceConsentItem>{}}));
       },
       "POST", "/public/workspaces/grace-church/groups/4/join-request",
       QByteArray(R"({"message":"Hi","consents":[]})"), "j-1"},
      {"first ministry page", [&] { runTask(clock, ministries.listMinistries()); }, "GET",
       "/ministries?size=100", std::nullopt},
      {"next ministry page", [&] { runTask(clock, ministries.listMinistries(u"m2"_s)); }, "GET",
       "/ministries?cursor=m2&size=100", std::nullopt},
      {"ministry candidates with an empty search text",
       [&] { runTask(clock, ministries.listMinistryMemberCandidates(12, u""_s)); }, "GET",
       "/ministries/12/member-candidates?query=&limit=50", std::nullopt},
      {"parent set by PUT",
       [&] { runTask(clock, ministries.setMinistryParent(12, SetMinistryParentRequest{2})); }, "PUT",
       "/ministries/12/parent", QByteArray(R"({"parentId":2})")},
      {"parent detached by DELETE", [&] { runTask(clock, ministries.detachMinistryParent(12)); }, "DELETE",
       "/ministries/12/parent", std::nullopt},
      {"leader removed", [&] { runTask(clock, ministries.removeMinistryLeader(12, 7)); }, "DELETE",
       "/ministries/12/leaders/7", std::nullopt},
      {"ministry chat made default", [&] { runTask(clock, ministries.setMinistryDefaultChat(12, 5)); },
       "POST", "/ministries/12/chats/5/default", std::nullopt},
      {"first ministry directory page", [&] { runTask(clock, ministryDirectory.listMinistriesDirectory()); },
       "GET", "/ministries/directory?limit=100", std::nullopt},
      {"ministry card under the directory path",
       [&] { runTask(clock, ministryDirectory.getMinistryDirectoryCard(12)); }, "GET",
       "/ministries/directory/12", std::nullopt},
      {"message to a ministry's leaders",
       [&] {
         runTask(clock, ministryDirectory.contactMinistryLeader(12, u"c-1"_s,
                                                                MinistryContactLeaderRequest{u"Привет"_s}));
       },
       "POST", "/ministries/12/contact-leader", QByteArray(R"({"message":"Привет"})"), "c-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    replyEmpty();
    c.send();
    expectLastRequest(QByteArray(c.method), (root + QString::fromUtf8(c.url)).toUtf8(), c.body);
    const auto& sent = lastRequest();
    EXPECT_EQ(sent.headers.value(u"Idempotency-Key"_s),
              c.idempotencyKey ? std::optional(QString::fromLatin1(c.idempotencyKey)) : std::nullopt);
  }
}

TEST_F(GroupAndMinistryApisTest, OnlyTheGuestOperationsDeclareNoSecurity) {
  const auto& protectedList = ApiCall::securityList(ApiCall::Security::apiKeyAndBearer);
  transport->enqueue(FakeReply::bytes(200, {}));
  EXPECT_EQ(security(runTask(clock, publicGroups.listPublicGroups(u"grace"_s))), ApiCall::SecurityList{});
  transport->enqueue(FakeReply::bytes(200, {}));
  EXPECT_EQ(security(runTask(
                clock, publicGroups.requestGroupJoin(u"grace"_s, 4, u"k"_s, GroupJoinRequest{u"Hi"_s}))),
            ApiCall::SecurityList{});
  transport->enqueue(FakeReply::bytes(200, {}));
  EXPECT_EQ(security(runTask(clock, directory.listGroupsDirectory())), protectedList);
  transport->enqueue(FakeReply::bytes(200, {}));
  EXPECT_EQ(security(runTask(clock, ministries.getMinistry(1))), protectedList);
}

TEST_F(GroupAndMinistryApisTest, RepliesAreReadIntoTheirEnvelopes) {
  const Json link = {{"id", 5},         {"groupId", 12},     {"chatId", 40},
                     {"title", "Main"}, {"isDefault", true}, {"createdAt", "2024-03-01T10:00:00Z"}};
  transport->enqueue(FakeReply::json(200, envelope(link)));
  const auto made = runTask(clock, groups.setGroupDefaultChat(12, 5));
  ASSERT_TRUE(made.data);
  EXPECT_EQ(made.data->data.chatId, std::optional<qint64>(40));
  EXPECT_TRUE(made.data->data.isDefault);

  // A page without its pagination fails as unknown and keeps the reply.
  const Json withoutPagination = envelope(Json::array());
  transport->enqueue(FakeReply::json(200, withoutPagination));
  auto failure = httpFailure(clock, ministries.listMinistries());
  EXPECT_EQ(decodeFault(failure), u"ListMinistriesApiResponse.pagination"_s);
  ASSERT_TRUE(failure && failure->response());
  EXPECT_EQ(*failure->response()->data.json(), withoutPagination);

  // A card without meta fails the same way; a refusal passes as the client's own failure.
  Json card = envelope({{"id", 4}, {"name", "A"}, {"leaderFirstNames", Json::array()}});
  card.erase("meta");
  transport->enqueue(FakeReply::json(200, card));
  failure = httpFailure(clock, directory.getGroupDirectoryCard(4));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::unknown);
  transport->enqueue(FakeReply::json(429, {{"error", {{"code", "CONTACT_LEADER.RATE_LIMIT"}}}}));
  failure = httpFailure(clock, directory.contactGroupLeader(4, u"k"_s, GroupContactLeaderRequest{u"Hi"_s}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::badResponse);
  EXPECT_EQ(transport->requests().size(), 4);
}

}  // namespace
}  // namespace halvoren::api
