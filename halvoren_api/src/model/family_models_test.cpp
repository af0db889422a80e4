// The points where the families' models depart from the plain pattern: a text default, members whose C++
// name differs from the key, required-nullable members, enums that are plain text elsewhere.
#include "foundation/json/json.h"
#include "halvoren_api/model/people_models.h"
#include "halvoren_api/model/questions_models.h"
#include "halvoren_api/model/search_models.h"
#include "halvoren_api/model/users_models.h"
#include "halvoren_api/model/workspaces_models.h"
#include "halvoren_api/src/model/model_testing.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;

using testing::ModelCodecs;
using testing::roundTrip;

constexpr const char* kPerson = R"({"id":1,"hasAccount":false,"baptized":true,"baptizedInOurChurch":false,)"
                                R"("createdAt":"2024-01-01T00:00:00Z","updatedAt":"2024-01-02T00:00:00Z")";

TEST(FamilyModelsTest, ReadAndWriteTheirOwnWay) {
  const ModelCodecs models = {
      {"PersonResponse", roundTrip<PersonResponse>()},
      {"AudienceSpec", roundTrip<AudienceSpec>()},
      {"JoinDocumentResponse", roundTrip<JoinDocumentResponse>()},
      {"UserPresence", roundTrip<UserPresence>()},
      {"UsernameAvailabilityResponse", roundTrip<UsernameAvailabilityResponse>()},
      {"PublicServiceTimeSlot", roundTrip<PublicServiceTimeSlot>()},
      {"WorkspaceMemberResponse", roundTrip<WorkspaceMemberResponse>()},
      {"PublicWorkspaceResponse", roundTrip<PublicWorkspaceResponse>()},
      {"AskQuestionResponse", roundTrip<AskQuestionResponse>()},
      {"GlobalSearchResponse", roundTrip<GlobalSearchResponse>()},
      {"GlobalSearchFamilyHit", roundTrip<GlobalSearchFamilyHit>()},
      {"GlobalSearchIdeaHit", roundTrip<GlobalSearchIdeaHit>()},
      {"GlobalSearchEventHit", roundTrip<GlobalSearchEventHit>()},
      {"GlobalSearchPersonHit", roundTrip<GlobalSearchPersonHit>()},
  };
  const std::string person = kPerson;
  testing::expectModelCases(
      models,
      {
          // A text default fills a missing or null key and is then always written.
          {"PersonResponse", person + "}",
           R"({"id":1,"hasAccount":false,"testimonyVisibility":"MEMBERS","baptized":true,"baptizedInOurChurch":false,)"
           R"("createdAt":"2024-01-01T00:00:00.000Z","updatedAt":"2024-01-02T00:00:00.000Z"})"},
          {"PersonResponse", person + R"(,"testimonyVisibility":"HIDDEN","sex":"male","deceased":null})",
           R"({"id":1,"hasAccount":false,"sex":"male","testimonyVisibility":"HIDDEN","baptized":true,)"
           R"("baptizedInOurChurch":false,"createdAt":"2024-01-01T00:00:00.000Z","updatedAt":"2024-01-02T00:00:00.000Z"})"},
          {"PersonResponse", person + R"(,"baptized":null})", nullptr, "PersonResponse", "baptized",
           "Expected a boolean, but got null."},
          {"PersonResponse",
           person +
               R"(,"demography":{"firstName":{},"lastName":{},"middleName":{},"birthDate":{},"sex":{},"avatar":{}}})",
           nullptr, "PersonDemographyField", "pinned", "Required keys are missing: pinned."},
          // Members held under another C++ name keep their wire key.
          {"AudienceSpec", R"({"base":{"type":"COLLECTIVE","ownerType":"GROUP","ownerId":12.0}})",
           R"({"base":{"type":"COLLECTIVE","ownerType":"GROUP","ownerId":12}})"},
          {"AudienceSpec", R"({"memberIds":[]})", nullptr, "AudienceSpec", "base",
           "Required keys are missing: base."},
          {"JoinDocumentResponse",
           R"({"renderPath":"/p","textHash":"h","textVersion":"1","required":true,"title":"T","kind":"EULA"})",
           R"({"kind":"EULA","title":"T","required":true,"textVersion":"1","textHash":"h","renderPath":"/p"})"},
          // Required-nullable: null kept as null, a missing key refused.
          {"UserPresence", R"({"userId":5,"online":false,"lastSeenAt":null})",
           R"({"userId":5,"online":false,"lastSeenAt":null})"},
          {"UsernameAvailabilityResponse", R"({"available":false,"reason":"RESERVED"})",
           R"({"available":false,"reason":"RESERVED"})"},
          {"UsernameAvailabilityResponse", R"({"available":true})", nullptr, "UsernameAvailabilityResponse",
           "reason", "Required keys are missing: reason."},
          {"PublicServiceTimeSlot", R"({"day":"sun","start":"10:00","end":"12:00"})", nullptr,
           "PublicServiceTimeSlot", "day",
           "`sun` is not one of the supported values: MON, TUE, WED, THU, FRI, SAT, SUN"},
          // A membership status held as text keeps any value.
          {"WorkspaceMemberResponse",
           R"({"userId":3,"firstName":"A","status":"FUTURE_STATUS","joinedAt":"2024-05-01T00:00:00Z","additionalRoles":[],)"
           R"("role":{"id":1,"name":"Member","system":true,"permissionCodes":[],"memberCount":4,"createdAt":"2024-01-01T00:00:00Z"}})",
           R"({"userId":3,"firstName":"A","status":"FUTURE_STATUS","role":{"id":1,"name":"Member","system":true,)"
           R"("permissionCodes":[],"memberCount":4,"createdAt":"2024-01-01T00:00:00.000Z"},)"
           R"("joinedAt":"2024-05-01T00:00:00.000Z","additionalRoles":[]})"},
          {"PublicWorkspaceResponse",
           R"({"id":1,"name":"N","slug":"s","type":"CHURCH","latitude":55,"visitInfo":{}})",
           R"({"id":1,"name":"N","slug":"s","type":"CHURCH","latitude":55.0,"visitInfo":{}})"},
          {"AskQuestionResponse", R"({"questionId":1,"membershipStatus":"NEW","status":"OPEN"})", nullptr,
           "AskQuestionResponse", "membershipStatus",
           "`NEW` is not one of the supported values: CREATED, EXISTING"},
          // Every list of a search answer is a required key, also of kinds nobody asked for; all nine are
          // written back in their fixed order.
          {"GlobalSearchResponse",
           R"({"ideas":[],"forms":[],"events":[],"songs":[],"ministries":[],"districts":[],"groups":[],"families":[],)"
           R"("people":[]})",
           R"({"people":[],"families":[],"groups":[],"districts":[],"ministries":[],"songs":[],"events":[],"forms":[],)"
           R"("ideas":[]})"},
          {"GlobalSearchResponse",
           R"({"people":[],"families":[],"groups":[],"ministries":[],"songs":[],"events":[],"forms":[],"ideas":[]})",
           nullptr, "GlobalSearchResponse", "districts", "Required keys are missing: districts."},
          {"GlobalSearchResponse",
           R"({"people":[],"families":[],"groups":[{"id":1}],"districts":[],"ministries":[],"songs":[],"events":[],)"
           R"("forms":[],"ideas":[]})",
           nullptr, "GlobalSearchGroupHit", "name", "Required keys are missing: name."},
          // Optional keys are left out when absent; state words are kept as sent.
          {"GlobalSearchFamilyHit", R"({"id":4,"name":"Ivanov","membersCount":3,"headPersonId":null})",
           R"({"id":4,"name":"Ivanov","membersCount":3})"},
          {"GlobalSearchIdeaHit",
           R"({"id":2,"title":"T","type":"NEW_KIND","status":"UNSEEN","voteCount":7.9})",
           R"({"id":2,"title":"T","type":"NEW_KIND","status":"UNSEEN","voteCount":7})"},
          {"GlobalSearchEventHit",
           R"({"id":5,"title":"Easter","status":"PUBLISHED","startsOn":"2025-04-20T10:00:00Z"})",
           R"({"id":5,"title":"Easter","status":"PUBLISHED","startsOn":"2025-04-20T10:00:00.000Z"})"},
          {"GlobalSearchEventHit", R"({"id":5,"title":"Easter","status":"PUBLISHED","startsOn":"soon"})",
           nullptr, "GlobalSearchEventHit", "startsOn", "Invalid date format"},
          {"GlobalSearchPersonHit", R"({"id":1,"displayName":"A","hasAccount":null})", nullptr,
           "GlobalSearchPersonHit", "hasAccount", "Expected a boolean, but got null."},
      });
}

TEST(FamilyModelsTest, DefaultedTextEqualsTheExplicitDefault) {
  const std::string person = kPerson;
  const auto read = [](const std::string& json) { return PersonResponse::fromJson(Json::parse(json)); };
  const PersonResponse absent = read(person + "}");
  EXPECT_EQ(absent, read(person + R"(,"testimonyVisibility":null})"));
  EXPECT_EQ(absent, read(person + R"(,"testimonyVisibility":"MEMBERS"})"));
  EXPECT_EQ(qHash(absent), qHash(read(person + R"(,"testimonyVisibility":"MEMBERS"})")));
  EXPECT_NE(absent, read(person + R"(,"testimonyVisibility":"HIDDEN"})"));
  EXPECT_EQ(PersonResponse{}.testimonyVisibility, u"MEMBERS"_s);
}

}  // namespace
}  // namespace halvoren::api
