// The requests of the contact, introduction, scan token, family and address suggestion API classes against
// the fake transport: paths, the fixed page size and the optional cursor and token in their order, required
// integer queries, bodies and their absence, the security every operation declares, and replies read into
// their envelopes or refused as the client's failure of kind unknown.
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_testing.h"
#include "halvoren_api/api/contact_api.h"
#include "halvoren_api/api/contact_intro_api.h"
#include "halvoren_api/api/da_data_suggest_api.h"
#include "halvoren_api/api/my_family_api.h"
#include "halvoren_api/api/scan_token_api.h"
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

class ContactApisTest : public testing::ApiTest {
 protected:
  ContactApi contacts{client};
  ContactIntroApi intros{client};
  ScanTokenApi scanTokens{client};
  MyFamilyApi family{client};
  DaDataSuggestApi suggestions{client};
};

TEST_F(ContactApisTest, BuildsEachRequestAsItsOperationDeclares) {
  struct Case {
    const char* what;
    std::function<std::optional<ApiCall::SecurityList>()> send;
    const char* method;
    const char* url;
    std::optional<QByteArray> body;  // none: no body and no content type
  };
  const QString root = u"https://api.example.com/api/v1"_s;
  const Case cases[] = {
      {"first sync page without a token: the size alone",
       [&] { return security(runTask(clock, contacts.listContacts())); }, "GET", "/contacts?size=100",
       std::nullopt},
      {"next page with the stored token: cursor, size, token",
       [&] { return security(runTask(clock, contacts.listContacts(u"c2"_s, u"t 1+"_s))); }, "GET",
       "/contacts?cursor=c2&size=100&syncToken=t+1%2B", std::nullopt},
      {"first page with a stored token",
       [&] { return security(runTask(clock, contacts.listContacts(std::nullopt, u"t1"_s))); }, "GET",
       "/contacts?size=100&syncToken=t1", std::nullopt},
      {"contact card of a user", [&] { return security(runTask(clock, contacts.getContactByUser(9))); },
       "GET", "/contacts/by-user/9", std::nullopt},
      {"a new contact built in code carries only its first name",
       [&] {
         return security(runTask(clock, contacts.createContact(CreateContactRequest{.firstName = u"Ann"_s})));
       },
       "POST", "/contacts", QByteArray(R"({"firstName":"Ann"})")},
      {"a contact from a scanned profile",
       [&] {
         return security(
             runTask(clock, contacts.createContact(CreateContactRequest{
                                .firstName = u"Ann"_s, .source_ = u"QR"_s, .username = u"ann"_s})));
       },
       "POST", "/contacts", QByteArray(R"({"firstName":"Ann","source":"QR","username":"ann"})")},
      {"a change carries only what changes",
       [&] {
         return security(
             runTask(clock, contacts.updateContact(5, UpdateContactRequest{.phone = u"+79991234567"_s})));
       },
       "PATCH", "/contacts/5", QByteArray(R"({"phone":"+79991234567"})")},
      {"removal", [&] { return security(runTask(clock, contacts.deleteContact(5))); }, "DELETE",
       "/contacts/5", std::nullopt},
      {"favourite flip: PATCH without a body",
       [&] { return security(runTask(clock, contacts.toggleContactFavorite(5))); }, "PATCH",
       "/contacts/5/favorite", std::nullopt},
      {"inbound introductions", [&] { return security(runTask(clock, intros.listInboundContactIntros())); },
       "GET", "/contact-intros/inbound", std::nullopt},
      {"introduction with the target alone",
       [&] { return security(runTask(clock, intros.initiateContactIntro(InitiateContactIntroRequest{5}))); },
       "POST", "/contact-intros", QByteArray(R"({"targetUserId":5})")},
      {"introduction with consent",
       [&] {
         return security(runTask(clock, intros.initiateContactIntro(
                                            InitiateContactIntroRequest{5, u"Hi"_s, u"1.0.0"_s, u"ab12"_s})));
       },
       "POST", "/contact-intros",
       QByteArray(R"({"targetUserId":5,"draftMessage":"Hi","consentVersion":"1.0.0","consentHash":"ab12"})")},
      {"confirming posts without a body",
       [&] { return security(runTask(clock, intros.confirmContactIntro(11))); }, "POST",
       "/contact-intros/11/confirm", std::nullopt},
      {"declining posts without a body",
       [&] { return security(runTask(clock, intros.declineContactIntro(11))); }, "POST",
       "/contact-intros/11/decline", std::nullopt},
      {"minting posts without a body", [&] { return security(runTask(clock, scanTokens.mintScanToken())); },
       "POST", "/scan-tokens", std::nullopt},
      {"resolving sends the token in the body, never in the path",
       [&] {
         return security(
             runTask(clock, scanTokens.resolveScanToken(ResolveScanTokenRequest{u"a1.b-2.c_3"_s})));
       },
       "POST", "/scan-tokens/resolve", QByteArray(R"({"token":"a1.b-2.c_3"})")},
      {"join preview: both integers, the target first",
       [&] { return security(runTask(clock, scanTokens.getScanJoinPreview(9, 3))); }, "GET",
       "/scan-tokens/join-preview?targetUserId=9&workspaceId=3", std::nullopt},
      {"joining as a guest with one consent",
       [&] {
         return security(runTask(
             clock,
             scanTokens.scanJoinAsGuest(ScanJoinRequest{
                 9, 3, std::nullopt, QList<JoinWorkspaceConsentItem>{{u"PRIVACY"_s, u"2"_s, u"h2"_s}}})));
       },
       "POST", "/scan-tokens/join",
       QByteArray(
           R"({"targetUserId":9,"workspaceId":3,"consents":[{"kind":"PRIVACY","consentVersion":"2","consentHash":"h2"}]})")},
      {"connecting always carries the consent fields",
       [&] {
         return security(runTask(clock, scanTokens.connectScanPeer(ConnectScanPeerRequest{
                                            9, 3, std::nullopt, u"0.0.0"_s, u"e3b0"_s})));
       },
       "POST", "/scan-tokens/connect",
       QByteArray(R"({"targetUserId":9,"workspaceId":3,"consentVersion":"0.0.0","consentHash":"e3b0"})")},
      {"the family", [&] { return security(runTask(clock, family.getMyFamily())); }, "GET", "/me/family",
       std::nullopt},
      {"a child with a first name alone",
       [&] { return security(runTask(clock, family.addMyChild(AddMyChildRequest{.firstName = u"Mia"_s}))); },
       "POST", "/me/family/children", QByteArray(R"({"firstName":"Mia"})")},
      {"a child's change with its sex as the enum",
       [&] {
         return security(runTask(
             clock,
             family.updateMyChild(42, UpdateMyChildRequest{.sex = UpdateMyChildRequestSexEnum::FEMALE})));
       },
       "PATCH", "/me/family/children/42", QByteArray(R"({"sex":"FEMALE"})")},
      {"removing a child sends no body", [&] { return security(runTask(clock, family.removeMyChild(42))); },
       "DELETE", "/me/family/children/42", std::nullopt},
      {"city suggestions with their count",
       [&] {
         return security(runTask(clock, suggestions.suggestDaDataCity(DaDataSuggestRequest{u"Моск"_s, 8})));
       },
       "POST", "/dadata/suggest/city", QByteArray(R"({"query":"Моск","count":8})")},
      {"address suggestions with the text alone",
       [&] {
         return security(
             runTask(clock, suggestions.suggestDaDataAddress(DaDataSuggestRequest{u"Тверская 1"_s})));
       },
       "POST", "/dadata/suggest/address", QByteArray(R"({"query":"Тверская 1"})")},
  };
  const std::optional protectedList = ApiCall::securityList(ApiCall::Security::apiKeyAndBearer);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    replyEmpty();
    EXPECT_EQ(c.send(), protectedList);
    expectLastRequest(QByteArray(c.method), (root + QString::fromUtf8(c.url)).toUtf8(), c.body);
    const auto& sent = lastRequest();
    EXPECT_FALSE(sent.headers.contains(u"Idempotency-Key"_s));
  }
}

TEST_F(ContactApisTest, RepliesAreReadIntoTheirEnvelopes) {
  const Json contact = {{"firstName", "Ann"},
                        {"source", "WORKSPACE"},
                        {"isFavorite", false},
                        {"userId", 9},
                        {"createdAt", "2024-01-01T00:00:00Z"},
                        {"updatedAt", "2024-01-02T00:00:00Z"},
                        {"deletedAt", "2024-01-03T00:00:00Z"}};
  Json page = envelope(Json::array({contact}));
  page["pagination"] = {{"hasMore", false}, {"syncToken", "t9"}, {"fullResync", nullptr}};
  transport->enqueue(FakeReply::json(200, page));
  const auto synced = runTask(clock, contacts.listContacts());
  ASSERT_TRUE(synced.data);
  ASSERT_EQ(synced.data->data.size(), 1);
  EXPECT_EQ(synced.data->data[0].source_, u"WORKSPACE"_s);
  EXPECT_TRUE(synced.data->data[0].deletedAt);
  EXPECT_FALSE(synced.data->data[0].synthetic);
  EXPECT_EQ(synced.data->pagination.syncToken, std::optional(u"t9"_s));
  EXPECT_FALSE(synced.data->pagination.fullResync);

  // Every family operation replies with the whole family, the removal too.
  transport->enqueue(FakeReply::json(200, envelope({{"selfPersonId", 7},
                                                    {"members", Json::array({{{"personId", 7},
                                                                              {"role", "HEAD"},
                                                                              {"hasAccount", true},
                                                                              {"isSelf", true},
                                                                              {"editableByMe", true}}})}})));
  const auto removed = runTask(clock, family.removeMyChild(8));
  ASSERT_TRUE(removed.data);
  EXPECT_EQ(removed.data->data.selfPersonId, 7);
  ASSERT_EQ(removed.data->data.members.size(), 1);
  EXPECT_EQ(removed.data->data.members[0].role, u"HEAD"_s);

  transport->enqueue(FakeReply::json(200, envelope({{"status", "ALREADY_CONNECTED"}, {"chatId", 70}})));
  const auto initiated = runTask(clock, intros.initiateContactIntro(InitiateContactIntroRequest{5}));
  ASSERT_TRUE(initiated.data);
  EXPECT_EQ(initiated.data->data.status, InitiateContactIntroState::ALREADY_CONNECTED);
  EXPECT_EQ(initiated.data->data.chatId, std::optional<qint64>(70));
}

TEST_F(ContactApisTest, AnUnreadableReplyFailsAsUnknownAndKeepsTheReply) {
  struct Case {
    const char* what;
    Json data;
    std::function<std::optional<foundation::HttpException>()> send;
    const char* fault;
  };
  const Case cases[] = {
      {"a connect state outside the enum",
       {{"chatId", 70}, {"membershipStatus", "PENDING"}},
       [&] {
         return httpFailure(clock,
                            scanTokens.connectScanPeer(ConnectScanPeerRequest{9, 3, {}, u"0"_s, u"h"_s}));
       },
       "ConnectScanPeerResponse.membershipStatus"},
      {"a resolve reply without the contact key",
       {{"userId", 9}, {"firstName", "Bob"}, {"sharedWorkspace", true}},
       [&] { return httpFailure(clock, scanTokens.resolveScanToken(ResolveScanTokenRequest{u"a.b.c"_s})); },
       "ResolveScanTokenResponse.contactId"},
      {"suggestions without their list", Json::object(),
       [&] {
         return httpFailure(clock, suggestions.suggestDaDataAddress(DaDataSuggestRequest{u"Тверская"_s}));
       },
       "DaDataAddressSuggestionsResponse.suggestions"},
      {"a metro station without its name",
       {{"suggestions", Json::array({{{"value", "V"}, {"metro", Json::array({{{"line", "L"}}})}}})}},
       [&] {
         return httpFailure(clock, suggestions.suggestDaDataAddress(DaDataSuggestRequest{u"Тверская"_s}));
       },
       "DaDataMetroStation.name"},
      {"an inbound item without its date",
       {{"items", Json::array({{{"introId", 11}, {"initiatorUserId", 9}, {"firstName", "Bob"}}})}},
       [&] { return httpFailure(clock, intros.listInboundContactIntros()); },
       "ContactIntroInboundItem.createdAt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transport->enqueue(FakeReply::json(200, envelope(c.data)));
    EXPECT_EQ(decodeFault(c.send()), QString::fromUtf8(c.fault));
  }

  // A refusal with its own rate-limit code reaches the caller as the client's failure, undecoded.
  transport->enqueue(FakeReply::json(429, {{"error", {{"code", "INTRO.RATE_LIMIT"}}}})
                         .withHeader(u"retry-after"_s, u"30"_s));
  const auto refused = httpFailure(clock, intros.initiateContactIntro(InitiateContactIntroRequest{5}));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->kind(), HttpErrorKind::badResponse);
}

}  // namespace
}  // namespace halvoren::api
