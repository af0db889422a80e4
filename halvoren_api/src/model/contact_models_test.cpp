// The wire models of contacts, introductions, scan tokens, the user's family and address suggestions: members
// held under another C++ name, boolean defaults, a text that only reading fills, a required key that may
// hold null, strict enums beside plain-text states, dates alone and with offsets, and one byte-for-byte
// round trip of each family's largest model.
#include "foundation/json/json.h"
#include "halvoren_api/model/address_suggestions_models.h"
#include "halvoren_api/model/contact_intros_models.h"
#include "halvoren_api/model/contacts_models.h"
#include "halvoren_api/model/my_family_models.h"
#include "halvoren_api/model/scan_tokens_models.h"
#include "halvoren_api/src/deserialize/deserialize.h"
#include "halvoren_api/src/model/model_testing.h"

#include <string>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;

using testing::ModelCodecs;
using testing::roundTrip;

// A contact with every field; also the contacts family's round trip.
constexpr const char* kContact =
    R"({"id":5,"userId":9,"firstName":"Анна","lastName":"Петрова","middleName":"Ивановна","phone":"+79991234567",)"
    R"("username":"anna","avatarUrl":"https://a/9","title":"Worship","workspaceIds":[3,4],"bio":"Hi",)"
    R"("birthDate":"1990-05-17T00:00:00.000","birthday":"05-17","source":"QR","isFavorite":true,)"
    R"("createdAt":"2024-01-01T00:00:00.000Z","updatedAt":"2024-01-02T00:00:00.000Z",)"
    R"("deletedAt":"2024-01-03T00:00:00.000Z","synthetic":true,"isWorkspaceMember":true,"isGuest":false,)"
    R"("canMessage":false})";

constexpr const char* kMinimalContact =
    R"({"firstName":"Ann","source":"WORKSPACE","isFavorite":false,"createdAt":"2024-01-01T00:00:00Z",)"
    R"("updatedAt":"2024-01-02T03:00:00+03:00"})";

TEST(ContactModelsTest, ContactsAndTheirSyncPages) {
  const ModelCodecs models = {
      {"ContactResponse", roundTrip<ContactResponse>()},
      {"CreateContactRequest", roundTrip<CreateContactRequest>()},
      {"UpdateContactRequest", roundTrip<UpdateContactRequest>()},
      {"ContactSyncPagination", roundTrip<ContactSyncPagination>()},
      {"ListContactsApiResponse", roundTrip<ListContactsApiResponse>()},
  };
  const std::string contact = kMinimalContact;
  const std::string page = std::string(R"({"success":true,"data":[)") + kMinimalContact +
                           R"(],"error":null,"meta":{"requestId":"r1"},"pagination":)";
  testing::expectModelCases(
      models,
      {
          {"ContactResponse", kContact, kContact},
          // The three flags read as false and are written; canMessage stays absent; the offset becomes UTC.
          {"ContactResponse", contact,
           R"({"firstName":"Ann","source":"WORKSPACE","isFavorite":false,"createdAt":"2024-01-01T00:00:00.000Z",)"
           R"("updatedAt":"2024-01-02T00:00:00.000Z","synthetic":false,"isWorkspaceMember":false,"isGuest":false})"},
          // A date alone is local midnight of that day.
          {"ContactResponse",
           contact.substr(0, contact.size() - 1) +
               R"(,"birthDate":"1990-05-17","synthetic":null,"canMessage":true})",
           R"({"firstName":"Ann","birthDate":"1990-05-17T00:00:00.000","source":"WORKSPACE","isFavorite":false,)"
           R"("createdAt":"2024-01-01T00:00:00.000Z","updatedAt":"2024-01-02T00:00:00.000Z","synthetic":false,)"
           R"("isWorkspaceMember":false,"isGuest":false,"canMessage":true})"},
          // `source` is held in source_ and still named by its wire key.
          {"ContactResponse",
           R"({"firstName":"Ann","isFavorite":false,"createdAt":"2024-01-01T00:00:00Z","updatedAt":"2024-01-01T00:00:00Z"})",
           nullptr, "ContactResponse", "source", "Required keys are missing: source."},
          {"ContactResponse", contact.substr(0, contact.size() - 1) + R"(,"source":null})", nullptr,
           "ContactResponse", "source", "Expected a string, but got null."},
          {"ContactResponse", contact.substr(0, contact.size() - 1) + R"(,"workspaceIds":[3,"4"]})", nullptr,
           "ContactResponse", "workspaceIds"},
          // Reading a request fills the MANUAL source; one built in code writes only what it holds.
          {"CreateContactRequest", R"({"firstName":"Ann"})", R"({"firstName":"Ann","source":"MANUAL"})"},
          {"CreateContactRequest", R"({"source":null,"firstName":"Ann","username":"ann"})",
           R"({"firstName":"Ann","source":"MANUAL","username":"ann"})"},
          {"CreateContactRequest", R"({"firstName":"Ann","source":"QR"})",
           R"({"firstName":"Ann","source":"QR"})"},
          {"CreateContactRequest", R"({"lastName":"P"})", nullptr, "CreateContactRequest", "firstName"},
          {"UpdateContactRequest", R"({"firstName":null})", "{}"},
          {"ContactSyncPagination", R"({"hasMore":false,"fullResync":null,"syncToken":"t9"})",
           R"({"hasMore":false,"syncToken":"t9","fullResync":false})"},
          {"ContactSyncPagination", R"({"cursor":"c2"})", nullptr, "ContactSyncPagination", "hasMore",
           "Required keys are missing: hasMore, fullResync."},
          {"ContactSyncPagination", R"({"hasMore":true})", nullptr, "ContactSyncPagination", "fullResync",
           "Required keys are missing: fullResync."},
          {"ListContactsApiResponse", page + R"({"hasMore":true,"cursor":"c2","fullResync":true}})",
           R"({"success":true,"data":[{"firstName":"Ann","source":"WORKSPACE","isFavorite":false,)"
           R"("createdAt":"2024-01-01T00:00:00.000Z","updatedAt":"2024-01-02T00:00:00.000Z","synthetic":false,)"
           R"("isWorkspaceMember":false,"isGuest":false}],"error":{},"meta":{"requestId":"r1"},)"
           R"("pagination":{"cursor":"c2","hasMore":true,"fullResync":true}})"},
          {"ListContactsApiResponse", page + R"({"hasMore":true,"cursor":"c2"}})", nullptr,
           "ContactSyncPagination", "fullResync"},
      });
}

TEST(ContactModelsTest, ARequestBuiltInCodeWritesOnlyWhatItHolds) {
  EXPECT_EQ(foundation::dumpJson(CreateContactRequest{.firstName = u"Ann"_s}.toJson()),
            QByteArray(R"({"firstName":"Ann"})"));
  EXPECT_EQ(foundation::dumpJson(UpdateContactRequest{}.toJson()), QByteArray("{}"));
  EXPECT_EQ(foundation::dumpJson(AddMyChildRequest{.firstName = u"Mia"_s}.toJson()),
            QByteArray(R"({"firstName":"Mia"})"));
  EXPECT_EQ(foundation::dumpJson(UpdateMyChildRequest{.phone = u"+79990000000"_s}.toJson()),
            QByteArray(R"({"phone":"+79990000000"})"));
  EXPECT_EQ(foundation::dumpJson(ConnectScanPeerRequest{.targetUserId = 7, .workspaceId = 3}.toJson()),
            QByteArray(R"({"targetUserId":7,"workspaceId":3,"consentVersion":"","consentHash":""})"));
  EXPECT_EQ(toString(InitiateContactIntroState::PENDING), u"InitiateContactIntroState.PENDING"_s);
  EXPECT_EQ(toString(ConnectScanPeerMembershipState::ALREADY_CONNECTED),
            u"ConnectScanPeerMembershipState.ALREADY_CONNECTED"_s);
  EXPECT_EQ(toString(UpdateMyChildRequestSexEnum::FEMALE), u"UpdateMyChildRequestSexEnum.FEMALE"_s);
}

// A message as the join, connect and confirm replies may carry it.
constexpr const char* kContactMessage =
    R"({"id":100,"chatId":70,"type":"TEXT","content":"Hi","sentAt":"2024-05-01T09:00:00.000Z","contentVersion":1})";

TEST(ContactModelsTest, IntroductionsAndTheirOutcomes) {
  const ModelCodecs models = {
      {"ContactIntroInboundItem", roundTrip<ContactIntroInboundItem>()},
      {"ListInboundContactIntrosResponse", roundTrip<ListInboundContactIntrosResponse>()},
      {"InitiateContactIntroRequest", roundTrip<InitiateContactIntroRequest>()},
      {"InitiateContactIntroResponse", roundTrip<InitiateContactIntroResponse>()},
      {"ConfirmContactIntroResponse", roundTrip<ConfirmContactIntroResponse>()},
  };
  const std::string item =
      R"({"introId":11,"initiatorUserId":9,"username":"bob","firstName":"Bob","lastNameInitial":"K",)"
      R"("avatarUrl":"https://a/9","draftMessagePreview":"Hello","createdAt":"2024-05-01T09:00:00.000Z"})";
  testing::expectModelCases(
      models,
      {
          {"ContactIntroInboundItem", item, item.c_str()},
          {"ContactIntroInboundItem",
           R"({"introId":11,"initiatorUserId":9,"firstName":"Bob","username":null,"createdAt":"2024-05-01T12:00:00+03:00"})",
           R"({"introId":11,"initiatorUserId":9,"firstName":"Bob","createdAt":"2024-05-01T09:00:00.000Z"})"},
          {"ListInboundContactIntrosResponse", "{}", nullptr, "ListInboundContactIntrosResponse", "items"},
          {"ListInboundContactIntrosResponse",
           R"({"items":[{"introId":11,"initiatorUserId":9,"firstName":"Bob"}]})", nullptr,
           "ContactIntroInboundItem", "createdAt", "Required keys are missing: createdAt."},
          {"InitiateContactIntroRequest", R"({"targetUserId":5.0})", R"({"targetUserId":5})"},
          {"InitiateContactIntroRequest",
           R"({"consentHash":"ab12","consentVersion":"1.0.0","draftMessage":"Hi","targetUserId":5})",
           R"({"targetUserId":5,"draftMessage":"Hi","consentVersion":"1.0.0","consentHash":"ab12"})"},
          // A pending outcome without its id still reads: the caller, not the reader, refuses it.
          {"InitiateContactIntroResponse", R"({"status":"PENDING","chatId":null})",
           R"({"status":"PENDING"})"},
          {"InitiateContactIntroResponse",
           R"({"status":"CONSENT_REQUIRED","connectWorkspaceId":3,"connectWorkspaceName":"Grace"})",
           R"({"status":"CONSENT_REQUIRED","connectWorkspaceId":3,"connectWorkspaceName":"Grace"})"},
          {"InitiateContactIntroResponse", R"({"status":"pending"})", nullptr, "InitiateContactIntroResponse",
           "status",
           "`pending` is not one of the supported values: ALREADY_CONNECTED, CONSENT_REQUIRED, PENDING"},
          {"ConfirmContactIntroResponse", R"({"chatId":70,"membershipStatus":"EXISTING","message":null})",
           R"({"chatId":70,"membershipStatus":"EXISTING"})"},
          {"ConfirmContactIntroResponse",
           std::string(R"({"chatId":70,"membershipStatus":"CREATED","message":)") + kContactMessage + "}",
           (std::string(R"({"chatId":70,"membershipStatus":"CREATED","message":)") + kContactMessage + "}")
               .c_str()},
          {"ConfirmContactIntroResponse", R"({"chatId":70,"membershipStatus":"NEW"})", nullptr,
           "ConfirmContactIntroResponse", "membershipStatus",
           "`NEW` is not one of the supported values: CREATED, EXISTING"},
          {"ConfirmContactIntroResponse", R"({"membershipStatus":"CREATED"})", nullptr,
           "ConfirmContactIntroResponse", "chatId"},
      });
}

// The person behind a token with every field; also the scan tokens family's round trip.
constexpr const char* kResolved =
    R"({"userId":9,"contactId":5,"username":"bob","firstName":"Bob","lastNameInitial":"K",)"
    R"("avatarUrl":"https://a/9","sharedWorkspace":false,"guestOfCallerWorkspace":true,)"
    R"("connectWorkspaceId":3,"connectWorkspaceName":"Grace"})";

TEST(ContactModelsTest, ScanTokenStepsReadTheirOwnWay) {
  const ModelCodecs models = {
      {"ResolveScanTokenResponse", roundTrip<ResolveScanTokenResponse>()},
      {"ScanJoinPreviewResponse", roundTrip<ScanJoinPreviewResponse>()},
      {"ScanJoinRequest", roundTrip<ScanJoinRequest>()},
      {"ConnectScanPeerRequest", roundTrip<ConnectScanPeerRequest>()},
      {"ScanJoinResponse", roundTrip<ScanJoinResponse>()},
      {"ConnectScanPeerResponse", roundTrip<ConnectScanPeerResponse>()},
      {"MintScanTokenResponse", roundTrip<MintScanTokenResponse>()},
  };
  const std::string document =
      R"({"kind":"PRIVACY","title":"Privacy","version":"2","hash":"h2","renderPath":"/legal/privacy",)"
      R"("required":true,"alreadySigned":true})";
  testing::expectModelCases(
      models,
      {
          {"ResolveScanTokenResponse", kResolved, kResolved},
          // contactId must be there but may be null, and is then written as null; the guest flag defaults.
          {"ResolveScanTokenResponse",
           R"({"userId":9,"contactId":null,"firstName":"Bob","sharedWorkspace":true,"guestOfCallerWorkspace":null})",
           R"({"userId":9,"contactId":null,"firstName":"Bob","sharedWorkspace":true,"guestOfCallerWorkspace":false})"},
          {"ResolveScanTokenResponse", R"({"userId":9,"firstName":"Bob","sharedWorkspace":true})", nullptr,
           "ResolveScanTokenResponse", "contactId", "Required keys are missing: contactId."},
          {"ScanJoinPreviewResponse",
           R"({"workspaceId":3,"religious":true,"alreadyMember":false,"documents":[)" + document + "]}",
           (R"({"workspaceId":3,"religious":true,"alreadyMember":false,"documents":[)" + document + "]}")
               .c_str()},
          {"ScanJoinPreviewResponse",
           R"({"workspaceId":3,"religious":true,"alreadyMember":false,"documents":[]})",
           R"({"workspaceId":3,"religious":true,"alreadyMember":false,"documents":[]})"},
          {"ScanJoinPreviewResponse", R"({"workspaceId":3,"religious":true,"alreadyMember":false})", nullptr,
           "ScanJoinPreviewResponse", "documents"},
          // `required` is held in required_ and still named by its wire key.
          {"ScanJoinPreviewResponse",
           R"({"workspaceId":3,"religious":true,"alreadyMember":false,"documents":[)"
           R"({"kind":"K","title":"T","version":"1","hash":"h","alreadySigned":false}]})",
           nullptr, "ScanJoinDocument", "required", "Required keys are missing: required."},
          {"ScanJoinPreviewResponse",
           R"({"workspaceId":3,"religious":true,"alreadyMember":false,"documents":[)"
           R"({"kind":"K","title":"T","version":"1","hash":"h","required":null,"alreadySigned":false}]})",
           nullptr, "ScanJoinDocument", "required", "Expected a boolean, but got null."},
          {"ScanJoinRequest", R"({"targetUserId":9,"workspaceId":3,"message":null,"consents":null})",
           R"({"targetUserId":9,"workspaceId":3})"},
          {"ScanJoinRequest",
           R"({"targetUserId":9,"workspaceId":3,"consents":[{"kind":"PRIVACY","consentVersion":"2","consentHash":"h2"}]})",
           R"({"targetUserId":9,"workspaceId":3,"consents":[{"kind":"PRIVACY","consentVersion":"2","consentHash":"h2"}]})"},
          {"ConnectScanPeerRequest",
           R"({"targetUserId":9,"workspaceId":3,"message":"Hi","consentVersion":"0.0.0","consentHash":"e3"})",
           R"({"targetUserId":9,"workspaceId":3,"message":"Hi","consentVersion":"0.0.0","consentHash":"e3"})"},
          // The join state is plain text; the connect state is a strict enum.
          {"ScanJoinResponse", R"({"chatId":70,"membershipStatus":"PENDING"})",
           R"({"chatId":70,"membershipStatus":"PENDING"})"},
          {"ConnectScanPeerResponse", R"({"chatId":70,"membershipStatus":"PENDING"})", nullptr,
           "ConnectScanPeerResponse", "membershipStatus",
           "`PENDING` is not one of the supported values: CREATED, EXISTING, ALREADY_CONNECTED"},
          {"ConnectScanPeerResponse", R"({"chatId":70})", nullptr, "ConnectScanPeerResponse",
           "membershipStatus", "Required keys are missing: membershipStatus."},
          {"ConnectScanPeerResponse",
           std::string(R"({"chatId":70,"membershipStatus":"ALREADY_CONNECTED","message":)") +
               kContactMessage + "}",
           (std::string(R"({"chatId":70,"membershipStatus":"ALREADY_CONNECTED","message":)") +
            kContactMessage + "}")
               .c_str()},
          {"ScanJoinResponse", R"({"chatId":70,"membershipStatus":"CREATED","message":{"id":100}})", nullptr,
           "MessageResponse", "chatId"},
          {"MintScanTokenResponse", R"({"token":"a.b.c","expiresIn":300.7})",
           R"({"token":"a.b.c","expiresIn":300})"},
      });
}

// A family with a child holding every member field; also the family's round trip.
constexpr const char* kFamily =
    R"({"familyId":4,"familyName":"Petrov","selfPersonId":7,"members":[)"
    R"({"personId":7,"firstName":"Ivan","role":"HEAD","hasAccount":true,"isSelf":true,"editableByMe":true},)"
    R"({"personId":8,"firstName":"Mia","lastName":"Petrova","middleName":"Ivanovna",)"
    R"("birthDate":"2015-03-02T00:00:00.000","sex":"FEMALE","phone":"+79990000000","role":"CHILD",)"
    R"("relationship":"daughter","hasAccount":false,"isSelf":false,"editableByMe":true}]})";

TEST(ContactModelsTest, FamilyMembersAndChildRequests) {
  const ModelCodecs models = {
      {"MyFamilyResponse", roundTrip<MyFamilyResponse>()},
      {"MyFamilyMemberResponse", roundTrip<MyFamilyMemberResponse>()},
      {"AddMyChildRequest", roundTrip<AddMyChildRequest>()},
      {"UpdateMyChildRequest", roundTrip<UpdateMyChildRequest>()},
      {"PersonClaimCodeResponse", roundTrip<PersonClaimCodeResponse>()},
  };
  testing::expectModelCases(
      models,
      {
          {"MyFamilyResponse", kFamily, kFamily},
          {"MyFamilyResponse", R"({"selfPersonId":7,"members":[]})", R"({"selfPersonId":7,"members":[]})"},
          {"MyFamilyResponse", R"({"familyId":4,"members":[]})", nullptr, "MyFamilyResponse", "selfPersonId"},
          {"MyFamilyResponse", R"({"selfPersonId":7})", nullptr, "MyFamilyResponse", "members"},
          {"MyFamilyResponse", R"({"selfPersonId":7,"members":[{"personId":8,"firstName":"Mia"}]})", nullptr,
           "MyFamilyMemberResponse", "role",
           "Required keys are missing: role, hasAccount, isSelf, editableByMe."},
          // A member's sex is plain text; a date alone reads as local midnight.
          {"MyFamilyMemberResponse",
           R"({"personId":8,"sex":"OTHER","birthDate":"2015-03-02","role":"GODCHILD","hasAccount":false,)"
           R"("isSelf":false,"editableByMe":false})",
           R"({"personId":8,"birthDate":"2015-03-02T00:00:00.000","sex":"OTHER","role":"GODCHILD","hasAccount":false,)"
           R"("isSelf":false,"editableByMe":false})"},
          {"AddMyChildRequest", R"({"firstName":"Mia","sex":"OTHER"})", nullptr, "AddMyChildRequest", "sex",
           "`OTHER` is not one of the supported values: MALE, FEMALE"},
          {"AddMyChildRequest", R"({"firstName":"Mia","sex":null,"birthDate":"2015-03-02T00:00:00Z"})",
           R"({"firstName":"Mia","birthDate":"2015-03-02T00:00:00.000Z"})"},
          {"AddMyChildRequest", R"({"sex":"MALE"})", nullptr, "AddMyChildRequest", "firstName"},
          {"UpdateMyChildRequest", "{}", "{}"},
          {"UpdateMyChildRequest", R"({"sex":"male"})", nullptr, "UpdateMyChildRequest", "sex"},
          {"PersonClaimCodeResponse", R"({"code":"AB12","expiresAt":"2024-06-01T12:00:00+02:00"})",
           R"({"code":"AB12","expiresAt":"2024-06-01T10:00:00.000Z"})"},
          {"PersonClaimCodeResponse", R"({"code":"AB12"})", nullptr, "PersonClaimCodeResponse", "expiresAt"},
      });
}

// An address with every field; also the suggestions family's round trip.
constexpr const char* kAddress =
    R"({"value":"г Москва, ул Тверская, д 1","lat":55.757,"lng":37.615,"qcGeo":0,"fiasId":"f1","postalCode":"125009",)"
    R"("region":"Москва","city":"Москва","street":"Тверская","house":"1","metro":[)"
    R"({"name":"Охотный ряд","line":"Сокольническая","distanceKm":0.4},{"name":"Театральная"}]})";

TEST(ContactModelsTest, AddressAndCitySuggestions) {
  const ModelCodecs models = {
      {"DaDataAddressSuggestion", roundTrip<DaDataAddressSuggestion>()},
      {"DaDataCitySuggestion", roundTrip<DaDataCitySuggestion>()},
      {"DaDataSuggestRequest", roundTrip<DaDataSuggestRequest>()},
      {"SuggestDaDataAddressApiResponse", roundTrip<SuggestDaDataAddressApiResponse>()},
  };
  const std::string reply = R"({"success":true,"error":null,"meta":{"requestId":"r1"},"data":)";
  testing::expectModelCases(
      models,
      {
          {"DaDataAddressSuggestion", kAddress, kAddress},
          // Integral coordinates read as real numbers; a whole precision code given with a fraction is cut.
          {"DaDataAddressSuggestion", R"({"value":"V","lat":55,"lng":37,"qcGeo":1.0,"metro":null})",
           R"({"value":"V","lat":55.0,"lng":37.0,"qcGeo":1})"},
          {"DaDataAddressSuggestion", R"({"value":"V"})", R"({"value":"V"})"},
          {"DaDataAddressSuggestion", R"({"city":"Москва"})", nullptr, "DaDataAddressSuggestion", "value"},
          {"DaDataAddressSuggestion", R"({"value":"V","metro":[{"line":"L"}]})", nullptr,
           "DaDataMetroStation", "name", "Required keys are missing: name."},
          {"DaDataCitySuggestion", R"({"value":"г Казань","city":"Казань","region":"Татарстан","area":null})",
           R"({"value":"г Казань","city":"Казань","region":"Татарстан"})"},
          {"DaDataSuggestRequest", R"({"count":8,"query":"Моск"})", R"({"query":"Моск","count":8})"},
          {"SuggestDaDataAddressApiResponse", reply + R"({"suggestions":[]}})",
           R"({"success":true,"data":{"suggestions":[]},"error":{},"meta":{"requestId":"r1"}})"},
          {"SuggestDaDataAddressApiResponse", reply + "{}}", nullptr, "DaDataAddressSuggestionsResponse",
           "suggestions", "Required keys are missing: suggestions."},
      });
}

TEST(ContactModelsTest, RegistryReadsTheModelsByClassName) {
  const Json claim = {{"code", "AB12"}, {"expiresAt", "2024-06-01T10:00:00Z"}};
  EXPECT_EQ(deserialize<PersonClaimCodeResponse>(claim, u"PersonClaimCodeResponse"_s).code, u"AB12"_s);
  const Json family = {
      {"success", true}, {"data", Json::parse(kFamily)}, {"error", nullptr}, {"meta", {{"requestId", "r1"}}}};
  EXPECT_EQ(deserialize<RemoveMyChildApiResponse>(family, u"RemoveMyChildApiResponse"_s).data.members.size(),
            2);
  EXPECT_THROW(deserialize(Json("PENDING"), u"InitiateContactIntroState"_s), DeserializeError);
}

}  // namespace
}  // namespace halvoren::api
