// The people administration models, read and written by class name through the type registry: person records
// and the requests that change them, claims and links, periods, overviews and statistics, duplicates,
// imports, families, public contacts, phone invites, geocoding and organisation suggestions.
#include "halvoren_api/model/people_admin_models.h"
#include "foundation/json/json.h"
#include "foundation/time/time_testing.h"
#include "halvoren_api/src/model/model_testing.h"
#include "halvoren_api/src/model/registry_model_testing.h"

#include <string>

#include <gtest/gtest.h>

namespace halvoren::api {
namespace {

using foundation::Json;
using testing::NamedModelCase;

using testing::codecs;
using testing::envelope;
using testing::kPage;
using testing::replaced;
using testing::written;

const std::string kAdminPerson =
    R"({"id":1,"hasAccount":false,"baptized":true,"baptizedInOurChurch":false,)"
    R"("createdAt":"2024-05-01T10:00:00.000Z","updatedAt":"2024-05-01T10:00:00.000Z"})";
// kAdminPerson as it is written back: the testimony visibility read as its default.
const std::string kPersonWritten =
    R"({"id":1,"hasAccount":false,"testimonyVisibility":"MEMBERS","baptized":true,"baptizedInOurChurch":false,)"
    R"("createdAt":"2024-05-01T10:00:00.000Z","updatedAt":"2024-05-01T10:00:00.000Z"})";

class PeopleAdminModelsTest : public ::testing::Test {
 protected:
  // Dates without a time of day are local midnight; pin the zone so they mean one instant.
  foundation::ScopedTimeZone zone_{"Europe/Berlin"};
};

TEST_F(PeopleAdminModelsTest, PersonRecordsClaimsAndLinks) {
  const std::string field = R"({"pinned":false})";
  const std::string demography = R"({"firstName":)" + field + R"(,"lastName":)" + field +
                                 R"(,"middleName":)" + field + R"(,"birthDate":)" + field + R"(,"sex":)" +
                                 field;
  const NamedModelCase cases[] = {
      {"a record with its required keys writes the visibility default",
       {"PersonResponse", kAdminPerson, kPersonWritten}},
      {"null optional fields are left out",
       {"PersonResponse",
        replaced(kAdminPerson, "}",
                 R"(,"deceased":null,"inGroup":null,"demography":null,"testimonyVisibility":null})"),
        kPersonWritten}},
      {"the record's visibility and sex are any text",
       {"PersonResponse", replaced(kAdminPerson, "}", R"(,"sex":"male","testimonyVisibility":"FRIENDS"})"),
        replaced(replaced(kPersonWritten, "MEMBERS", "FRIENDS"), R"("hasAccount":false,)",
                 R"("hasAccount":false,"sex":"male",)")}},
      {"a record without baptized",
       {"PersonResponse", replaced(kAdminPerson, R"("baptized":true,)", ""), nullptr, "PersonResponse",
        "baptized", "Required keys are missing: baptized."}},
      {"baptized given null",
       {"PersonResponse", replaced(kAdminPerson, R"("baptized":true)", R"("baptized":null)"), nullptr,
        "PersonResponse", "baptized", "Expected a boolean, but got null."}},
      {"a demography without its avatar",
       {"PersonResponse", replaced(kAdminPerson, "}", R"(,"demography":)" + demography + "}}"), nullptr,
        "PersonDemography", "avatar", "Required keys are missing: avatar."}},
      {"a demography field without its pin",
       {"PersonResponse", replaced(kAdminPerson, "}", R"(,"demography":)" + demography + R"(,"avatar":{}}})"),
        nullptr, "PersonDemographyField", "pinned", "Required keys are missing: pinned."}},
      {"a created person's sex in small letters",
       {"CreatePersonRequest", R"({"sex":"male"})", nullptr, "CreatePersonRequest", "sex",
        "`male` is not one of the supported values: MALE, FEMALE"}},
      {"an updated visibility outside its values",
       {"UpdatePersonRequest", R"({"testimonyVisibility":"FRIENDS"})", nullptr, "UpdatePersonRequest",
        "testimonyVisibility", "`FRIENDS` is not one of the supported values: MEMBERS, HIDDEN"}},
      {"a birth date alone is local midnight",
       {"CreatePersonRequest", R"({"birthDate":"1990-05-17"})",
        R"({"birthDate":"1990-05-17T00:00:00.000"})"}},
      {"an update has no user", {"UpdatePersonRequest", R"({"userId":3})", "{}"}},
      {"people need their page",
       {"ListPeopleApiResponse", envelope("[]"), nullptr, "ListPeopleApiResponse", "pagination",
        "Required keys are missing: pagination."}},
      {"a person ignores a page",
       {"GetPersonApiResponse", envelope(kAdminPerson, kPage), written(kPersonWritten)}},
      {"a claim without its code",
       {"ClaimPersonRequest", "{}", nullptr, "ClaimPersonRequest", "code",
        "Required keys are missing: code."}},
      {"a claim code as a number",
       {"ClaimPersonRequest", R"({"code":7})", nullptr, "ClaimPersonRequest", "code",
        "Expected a string, but got a number."}},
      {"a linked user as a whole real", {"LinkPersonRequest", R"({"userId":42.0})", R"({"userId":42})"}},
      {"a claim code without its expiry",
       {"GetPersonClaimCodeApiResponse", envelope(R"({"code":"c"})"), nullptr, "PersonClaimCodeResponse",
        "expiresAt", "Required keys are missing: expiresAt."}},
      {"an unlinked record is written with its visibility",
       {"UnlinkPersonApiResponse", envelope(kAdminPerson), written(kPersonWritten)}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST_F(PeopleAdminModelsTest, PeriodsOverviewsAndDuplicates) {
  const std::string started = R"({"value":"2020-01-01T00:00:00.000Z","precision":"YEAR","approx":false})";
  const std::string period =
      R"({"id":1,"track":"STANDING","kind":"ANY","started":)" + started +
      R"(,"source":"IMPORTED","createdAt":"2024-05-01T10:00:00.000Z","updatedAt":"2024-05-01T10:00:00.000Z"})";
  const std::string overview =
      R"({"person":)" + kAdminPerson +
      R"(,"affiliation":{"baptized":true},"groups":[],"ministries":[],"timeline":[]})";
  const NamedModelCase cases[] = {
      {"an empty period update shifts nothing",
       {"UpdatePersonPeriodRequest", "{}", R"({"shiftAdjacent":false})"}},
      {"a period without its start",
       {"CreatePersonPeriodRequest", R"({"track":"MILESTONE","kind":"BAPTISM"})", nullptr,
        "CreatePersonPeriodRequest", "started", "Required keys are missing: started."}},
      {"a period start given null",
       {"CreatePersonPeriodRequest", R"({"track":"MILESTONE","kind":"BAPTISM","started":null})", nullptr,
        "CreatePersonPeriodRequest", "started", "Expected an object, but got null."}},
      {"any track goes with any kind, no source written",
       {"CreatePersonPeriodRequest", R"({"track":"AFFILIATION","kind":"PASTOR","started":)" + started + "}",
        R"({"track":"AFFILIATION","kind":"PASTOR","started":)" + started + "}"}},
      {"a kind outside its seventeen values",
       {"UpdatePersonPeriodRequest", R"({"kind":"ELDER"})", nullptr, "UpdatePersonPeriodRequest", "kind",
        "`ELDER` is not one of the supported values: OUR_CHURCH, EXCOMMUNICATED, OTHER_CHURCH, NO_CHURCH, "
        "UNKNOWN, "
        "GOOD, ADMONITION, PASTOR, DEACON, BAPTISM, CONVERSION, WEDDING, RECEIVED_MEMBER, RESTORATION, "
        "ORDINATION, "
        "DEATH, COVENANT_CONFIRMED"}},
      {"a source outside its values",
       {"CreatePersonPeriodRequest",
        R"({"track":"MILESTONE","kind":"BAPTISM","started":)" + started + R"(,"source":"GUESSED"})", nullptr,
        "CreatePersonPeriodRequest", "source",
        "`GUESSED` is not one of the supported values: DECLARED_BY_PERSON, RECORDED_BY_CHURCH, IMPORTED, "
        "UNKNOWN"}},
      {"a recorded period keeps any kind and drops a null end",
       {"PersonPeriodResponse", replaced(period, "}", R"(,"ended":null})"), period}},
      {"period lists need their data",
       {"ListPersonPeriodsApiResponse", R"({"success":true,"error":null,"meta":{"requestId":"r"}})", nullptr,
        "ListPersonPeriodsApiResponse", "data", "Required keys are missing: data."}},
      {"an overview without a family",
       {"PersonOverviewResponse", replaced(overview, "}", R"(,"family":null})"),
        replaced(overview, kAdminPerson, kPersonWritten)}},
      {"an overview without its timeline",
       {"PersonOverviewResponse", replaced(overview, R"(,"timeline":[])", ""), nullptr,
        "PersonOverviewResponse", "timeline", "Required keys are missing: timeline."}},
      {"a leader without a user names the leader model",
       {"PersonOverviewResponse",
        replaced(overview, R"("groups":[])",
                 R"("groups":[{"id":1,"name":"g","leaders":[{}],"responsibles":[]}])"),
        nullptr, "CollectiveLeaderResponse", "userId", "Required keys are missing: userId."}},
      {"segment counts are cut toward zero",
       {"PeopleSegments",
        R"({"total":9.9,"members":1,"admonition":0,"excommunicated":0,"otherChurch":0,"withoutGroup":0,"withoutMinistry":0,"accountless":0})",
        R"({"total":9,"members":1,"admonition":0,"excommunicated":0,"otherChurch":0,"withoutGroup":0,"withoutMinistry":0,"accountless":0})"}},
      {"segments come as one object",
       {"ListPeopleSegmentsApiResponse", envelope("[]"), nullptr, "ListPeopleSegmentsApiResponse", "data",
        "Expected an object, but got an array."}},
      {"a birthday date is local midnight",
       {"PeopleUpcomingBirthday",
        R"({"personId":1,"displayName":"A","date":"2024-06-02","turnsAge":40,"isChild":false})",
        R"({"personId":1,"displayName":"A","date":"2024-06-02T00:00:00.000","turnsAge":40,"isChild":false})"}},
      {"coverage needs its cursor page",
       {"ListCoverageMembersApiResponse", envelope("[]", R"(,"pagination":{"cursor":null,"hasMore":false})"),
        written("[]", R"(,"pagination":{"hasMore":false})")}},
      {"a group of one card without a phone",
       {"PersonDuplicateGroup", R"({"reason":"PHONE","phone":null,"persons":[{"id":1,"hasAccount":true}]})",
        R"({"reason":"PHONE","persons":[{"id":1,"hasAccount":true}]})"}},
      {"a merge id cut toward zero",
       {"MergePersonRequest", R"({"duplicatePersonId":5.5})", R"({"duplicatePersonId":5})"}},
      {"duplicates come wrapped",
       {"ListPersonDuplicatesApiResponse", envelope("[]"), nullptr, "ListPersonDuplicatesApiResponse", "data",
        "Expected an object, but got an array."}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST_F(PeopleAdminModelsTest, ImportsFamiliesContactsInvitesAndSuggestions) {
  const std::string family = R"({"id":1,"name":"Smith","members":[],"createdAt":"2024-05-01T10:00:00.000Z",)"
                             R"("updatedAt":"2024-05-01T10:00:00.000Z"})";
  const std::string recipient =
      R"({"id":1,"phone":"+7","status":"ANY","expiresAt":"2024-05-01T10:00:00.000Z",)"
      R"("createdAt":"2024-05-01T10:00:00.000Z","enrollAs":"GUEST","alreadyInWorkspace":false})";
  const NamedModelCase cases[] = {
      {"a row with its number only",
       {"PeopleImportRow", R"({"rowNumber":7,"sex":null})", R"({"rowNumber":7})"}},
      {"a row keeps dates and words as text",
       {"PeopleImportRow", R"({"rowNumber":7,"birthDate":"весной","baptismInOurChurch":"maybe"})",
        R"({"rowNumber":7,"birthDate":"весной","baptismInOurChurch":"maybe"})"}},
      {"a row's birth date as a number",
       {"PeopleImportRow", R"({"rowNumber":7,"birthDate":1990})", nullptr, "PeopleImportRow", "birthDate",
        "Expected a string, but got a number."}},
      {"a row result without warnings",
       {"PeopleImportRowResult", R"({"rowNumber":1,"action":"CREATE","enrichFields":[],"errors":[]})",
        nullptr, "PeopleImportRowResult", "warnings", "Required keys are missing: warnings."}},
      {"an issue without its column",
       {"PeopleImportRowIssue", R"({"code":"c","message":"m"})", R"({"code":"c","message":"m"})"}},
      {"a result without its linked count",
       {"PeopleImportResult", R"({"created":1,"skipped":0})", R"({"created":1,"skipped":0})"}},
      {"a preview without its summary",
       {"PreviewPeopleImportApiResponse", envelope(R"({"rows":[]})"), nullptr, "PeopleImportPreview",
        "summary", "Required keys are missing: summary."}},
      {"a member role in small letters",
       {"AddFamilyMemberRequest", R"({"personId":1,"role":"head"})", nullptr, "AddFamilyMemberRequest",
        "role", "`head` is not one of the supported values: HEAD, SPOUSE, CHILD, DEPENDENT"}},
      {"a member role given null",
       {"AddFamilyMemberRequest", R"({"personId":1,"role":null})", nullptr, "AddFamilyMemberRequest", "role",
        "A value must be provided. Supported values: HEAD, SPOUSE, CHILD, DEPENDENT"}},
      {"a family member's role is any text",
       {"FamilyMemberResponse", R"({"personId":1,"role":"guardian","person":)" + kAdminPerson + "}",
        R"({"personId":1,"role":"guardian","person":)" + kPersonWritten + "}"}},
      {"an empty family name is set", {"UpdateFamilyRequest", R"({"name":""})", R"({"name":""})"}},
      {"families need their page",
       {"ListFamiliesApiResponse", envelope("[" + family + "]", kPage), written("[" + family + "]", kPage)}},
      {"a contact with its three required keys",
       {"CreateWorkspacePublicContactRequest",
        R"({"visibleExternal":false,"title":"t","visibleInternal":true})",
        R"({"title":"t","visibleInternal":true,"visibleExternal":false})"}},
      {"a contact flag as text",
       {"UpdateWorkspacePublicContactRequest", R"({"visibleExternal":"no"})", nullptr,
        "UpdateWorkspacePublicContactRequest", "visibleExternal", "Expected a boolean, but got a string."}},
      {"contacts come wrapped under items",
       {"ListWorkspacePublicContactsAdminApiResponse", envelope(R"({"items":[]})", kPage),
        written(R"({"items":[]})")}},
      {"phones keep repeats in order",
       {"InviteByPhonesRequest", R"({"phones":["+7","+1","+7"]})", R"({"phones":["+7","+1","+7"]})"}},
      {"a phone that is a number",
       {"InviteByPhonesRequest", R"({"phones":["+7",7]})", nullptr, "InviteByPhonesRequest", "phones",
        "Expected a string, but got a number."}},
      {"phones given null",
       {"InviteByPhonesRequest", R"({"phones":null})", nullptr, "InviteByPhonesRequest", "phones",
        "Expected an array, but got null."}},
      {"a recipient with its seven required keys",
       {"WorkspaceInviteRecipientResponse", recipient, recipient}},
      {"a recipient without its workspace flag",
       {"InviteByPhonesApiResponse",
        envelope(R"({"recipients":[)" + replaced(recipient, R"(,"alreadyInWorkspace":false)", "") + "]}"),
        nullptr, "WorkspaceInviteRecipientResponse", "alreadyInWorkspace",
        "Required keys are missing: alreadyInWorkspace."}},
      {"a whole latitude is written as a real",
       {"GeocodeResponse", R"({"lat":55,"lng":37.5,"formattedAddress":""})",
        R"({"lat":55.0,"lng":37.5,"formattedAddress":""})"}},
      {"an address to geocode is required",
       {"GeocodeRequest", "{}", nullptr, "GeocodeRequest", "address", "Required keys are missing: address."}},
      {"an INN keeps its leading zeros",
       {"DaDataPartySuggestion", R"({"value":"v","inn":"0012"})", R"({"value":"v","inn":"0012"})"}},
      {"an INN as a number",
       {"DaDataPartySuggestion", R"({"value":"v","inn":12})", nullptr, "DaDataPartySuggestion", "inn",
        "Expected a string, but got a number."}},
      {"suggestions stand under data",
       {"SuggestDaDataPartyApiResponse", envelope("[]"), nullptr, "SuggestDaDataPartyApiResponse", "data",
        "Expected an object, but got an array."}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

// A record holds no list, so equal JSON gives equal records; lists compare by value as well.
TEST_F(PeopleAdminModelsTest, RecordsAndTheirListsCompareByValue) {
  const auto person = [](const std::string& json) { return PersonResponse::fromJson(Json::parse(json)); };
  const auto plain = person(kAdminPerson);
  EXPECT_EQ(plain, person(replaced(kAdminPerson, "}", R"(,"testimonyVisibility":null})")));
  EXPECT_EQ(plain, person(replaced(kAdminPerson, "}", R"(,"testimonyVisibility":"MEMBERS"})")));
  EXPECT_EQ(qHash(plain), qHash(person(replaced(kAdminPerson, "}", R"(,"testimonyVisibility":"MEMBERS"})"))));
  EXPECT_NE(plain, person(replaced(kAdminPerson, "}", R"(,"testimonyVisibility":"HIDDEN"})")));

  const auto invite = [](const char* json) { return InviteByPhonesRequest::fromJson(Json::parse(json)); };
  EXPECT_EQ(invite(R"({"phones":["+7","+1"]})"), invite(R"({"phones":["+7","+1"]})"));
  EXPECT_NE(invite(R"({"phones":["+7","+1"]})"), invite(R"({"phones":["+1","+7"]})"));

  const auto shift = [](const char* json) { return UpdatePersonPeriodRequest::fromJson(Json::parse(json)); };
  EXPECT_EQ(shift("{}"), shift(R"({"shiftAdjacent":null})"));
  EXPECT_EQ(shift("{}"), shift(R"({"shiftAdjacent":false})"));
  EXPECT_NE(shift("{}"), shift(R"({"shiftAdjacent":true})"));
}

}  // namespace
}  // namespace halvoren::api
