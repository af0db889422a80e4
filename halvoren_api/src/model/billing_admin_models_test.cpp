// The giving and billing administration models, read and written by class name through the type registry:
// campaigns, participants and documents, donations, payment accounts with their hidden secret key, public
// payments, workspace billing with its numbers kept as given, invoices, price lists, promo codes, credits
// and support contributions.
#include "halvoren_api/model/billing_admin_models.h"
#include "foundation/json/json.h"
#include "halvoren_api/src/model/model_testing.h"
#include "halvoren_api/src/model/registry_model_testing.h"

#include <string>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;
using testing::NamedModelCase;

using testing::codecs;
using testing::envelope;
using testing::kPage;
using testing::replaced;
using testing::written;

const std::string kInvoice =
    R"({"id":1,"workspaceId":2,"number":"A-1","periodFrom":"2024-05-01T00:00:00.000Z",)"
    R"("periodTo":"2024-06-01T00:00:00.000Z","months":1,"membersCount":40,"bandCode":"S","grossKopecks":100,)"
    R"("creditsAppliedKopecks":0,"discountKopecks":0,"totalKopecks":100,"status":"ISSUED",)"
    R"("issuedAt":"2024-05-01T10:00:00.000Z","dueAt":"2024-05-15T10:00:00.000Z","payer":{"legalName":"L"}})";

TEST(BillingAdminModelsTest, CampaignsParticipantsDocumentsAndDonations) {
  const std::string participant = R"({"id":1,"personId":2,"displayName":"A","state":"ANY"})";
  const std::string document =
      R"({"id":1,"kind":"covenant","title":"T","status":"Draft","items":[],)"
      R"("createdAt":"2024-05-01T10:00:00.000Z","updatedAt":"2024-05-01T10:00:00.000Z"})";
  const std::string method = R"({"id":1,"kind":"whatever","sortOrder":0,"active":true})";
  const NamedModelCase cases[] = {
      {"an empty campaign change", {"UpdateCampaignRequest", R"({"title":null})", "{}"}},
      {"a campaign without its status",
       {"GetCampaignApiResponse",
        envelope(
            R"({"id":1,"documentId":2,"kind":"k","title":"t","createdAt":"2024-05-01T10:00:00Z","updatedAt":"2024-05-01T10:00:00Z"})"),
        nullptr, "CampaignResponse", "status", "Required keys are missing: status."}},
      {"an item statistic without agreed",
       {"GetCampaignItemStatsApiResponse", envelope(R"([{"itemKey":"a","title":"t"}])"), nullptr,
        "CampaignItemStat", "agreed"}},
      {"a participant with its four required keys", {"ParticipantResponse", participant, participant}},
      {"a question without its title fails the participant",
       {"ParticipantResponse", replaced(participant, "}", R"(,"openQuestionItems":[{"itemKey":"a"}]})"),
        nullptr, "CommitmentQuestionItem", "title", "Required keys are missing: title."}},
      {"participants need their page",
       {"ListCampaignParticipantsApiResponse", envelope("[]", R"(,"pagination":null)"), nullptr,
        "ListCampaignParticipantsApiResponse", "pagination", "Expected an object, but got null."}},
      {"participants with their page",
       {"ListCampaignParticipantsApiResponse", envelope("[]", kPage), written("[]", kPage)}},
      {"a document keeps its kind and status as sent", {"DocumentResponse", document, document}},
      {"a document item that is no object",
       {"DocumentResponse", replaced(document, R"("items":[])", R"("items":["a"])"), nullptr,
        "DocumentResponse", "items", "Expected an object, but got a string."}},
      {"an item in full keeps its order",
       {"CommitmentDocumentItem", R"({"scriptures":"s","summary":"u","body":"b","title":"t","key":"k"})",
        R"({"key":"k","title":"t","body":"b","summary":"u","scriptures":"s"})"}},
      {"a published version without its hash",
       {"PublishCommitmentDocumentApiResponse",
        envelope(R"({"id":1,"documentId":1,"versionNo":1,"items":[],"publishedAt":"2024-05-01T10:00:00Z"})"),
        nullptr, "DocumentVersionResponse", "textHash", "Required keys are missing: textHash."}},
      {"a document change with empty items, none null",
       {"UpdateCommitmentDocumentRequest", R"({"items":[],"introBody":null})", R"({"items":[]})"}},
      {"a method with any kind", {"DonationMethodResponse", method, method}},
      {"a method whose bank lacks its INN",
       {"DonationMethodResponse",
        replaced(
            method, "}",
            R"(,"bankRequisites":{"payeeName":"p","personalAcc":"a","bankName":"b","bic":"c","correspAcc":"d"}})"),
        nullptr, "DonationBankRequisites", "inn", "Required keys are missing: inn."}},
      {"a method change drops a kind", {"UpdateDonationMethodRequest", R"({"kind":"CARD"})", "{}"}},
      {"a purpose reply needs its text",
       {"DonationPurposeResponse", R"({"id":1,"title":"t","sortOrder":0,"active":true})", nullptr,
        "DonationPurposeResponse", "purposeText", "Required keys are missing: purposeText."}},
      {"an order keeps its ids as given",
       {"ReorderDonationItemsRequest", R"({"ids":[3,1,2,1]})", R"({"ids":[3,1,2,1]})"}},
      {"an order with a null id",
       {"ReorderDonationItemsRequest", R"({"ids":[3,null]})", nullptr, "ReorderDonationItemsRequest", "ids",
        "Expected a number, but got null."}},
      {"methods given null",
       {"ListWorkspaceDonationMethodsApiResponse", envelope("null"), nullptr,
        "ListWorkspaceDonationMethodsApiResponse", "data", "Expected an array, but got null."}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST(BillingAdminModelsTest, PaymentsBillingInvoicesPricesAndSupport) {
  const std::string account = R"({"providerKey":"yk","displayName":"Y","configured":true,"enabled":false,)"
                              R"("purposes":[],"verifiedAt":null})";
  const std::string band = R"({"code":"S","minMembers":1,"storageGbPerMember":2})";
  const std::string billing =
      R"({"status":"PAST_DUE","trial":false,"fullMembers":40,"band":)" + band + R"(,"priceListVersion":3})";
  const std::string banner = R"({"status":"FREE","trial":true,"audience":"ADMINS","title":"t","text":"x",)"
                             R"("adminUrl":"a","supportUrl":"s"})";
  const NamedModelCase cases[] = {
      {"an unverified account writes its time as null", {"WorkspacePaymentAccountItem", account, account}},
      {"an account without its verification key",
       {"WorkspacePaymentAccountItem", replaced(account, R"(,"verifiedAt":null)", ""), nullptr,
        "WorkspacePaymentAccountItem", "verifiedAt", "Required keys are missing: verifiedAt."}},
      {"a provider change with its reason alone",
       {"UpdatePaymentProviderRequest", R"({"reason":"r"})", R"({"reason":"r"})"}},
      {"a configuration is written in order",
       {"UpdateWorkspacePaymentAccountRequest",
        R"({"enabled":true,"purposes":["A"],"config":{"secretKey":"s","shopId":"1"}})",
        R"({"config":{"shopId":"1","secretKey":"s"},"purposes":["A"],"enabled":true})"}},
      {"a webhook object keeps its id alone",
       {"YooKassaWebhookRequest", R"({"object":{"id":"p1","amount":{}},"event":"e"})",
        R"({"event":"e","object":{"id":"p1"}})"}},
      {"a webhook object without its id",
       {"YooKassaWebhookRequest", R"({"object":{}})", nullptr, "YooKassaWebhookRequestObject", "id"}},
      {"a session without a link writes null",
       {"PayInvoiceApiResponse", envelope(R"({"confirmationUrl":null})"),
        written(R"({"confirmationUrl":null})")}},
      {"a session without its link key",
       {"PaymentSessionResponse", "{}", nullptr, "PaymentSessionResponse", "confirmationUrl",
        "Required keys are missing: confirmationUrl."}},
      {"a public invoice status outside its values",
       {"PublicPayResponse",
        R"({"organizationName":"o","invoiceNumber":"1","totalKopecks":1,"status":"paid","providers":[]})",
        nullptr, "PublicPayResponse", "status",
        "`paid` is not one of the supported values: ISSUED, PAID, CANCELLED, EXPIRED"}},
      {"billing with its five required keys, a whole number stays whole",
       {"WorkspaceBillingResponse", billing, billing}},
      {"a band keeps a fraction",
       {"WorkspaceBillingBand", R"({"code":"S","minMembers":1,"storageGbPerMember":0.5})",
        R"({"code":"S","minMembers":1,"storageGbPerMember":0.5})"}},
      {"a band's storage as text",
       {"WorkspaceBillingBand", R"({"code":"S","minMembers":1,"storageGbPerMember":"2"})", nullptr,
        "WorkspaceBillingBand", "storageGbPerMember", "Expected a number, but got a string."}},
      {"a band's storage given null",
       {"PriceBandInput", R"({"minMembers":1,"storageGbPerMember":null})", nullptr, "PriceBandInput",
        "storageGbPerMember", "Expected a number, but got null."}},
      {"a band without its code fails the billing",
       {"WorkspaceBillingResponse", replaced(billing, R"("code":"S",)", ""), nullptr, "WorkspaceBillingBand",
        "code", "Required keys are missing: code."}},
      {"a subscription status in small letters",
       {"WorkspaceBillingResponse", replaced(billing, "PAST_DUE", "past_due"), nullptr,
        "WorkspaceBillingResponse", "status",
        "`past_due` is not one of the supported values: FREE, ACTIVE, PAST_DUE, GRACE"}},
      {"a banner audience outside its values",
       {"WorkspaceBillingBannerResponse", replaced(banner, "ADMINS", "admins"), nullptr,
        "WorkspaceBillingBannerResponse", "audience",
        "`admins` is not one of the supported values: ADMINS, ALL, NONE"}},
      {"a banner without its pay link", {"WorkspaceBillingBannerResponse", banner, banner}},
      {"reminder offsets are one text",
       {"BillingSettingsResponse",
        R"({"freeMemberLimit":1,"graceDays":1,"trialDays":1,"pastDueMode":"x","yearMonths":12,"reminderOffsets":[1],)"
        R"("platformContributionEnabled":false,"updatedAt":"2024-05-01T10:00:00Z"})",
        nullptr, "BillingSettingsResponse", "reminderOffsets", "Expected a string, but got an array."}},
      {"an invoice with its sixteen required keys", {"InvoiceResponse", kInvoice, kInvoice}},
      {"an invoice lacking two keys names both in order",
       {"InvoiceResponse",
        replaced(replaced(kInvoice, R"("number":"A-1",)", ""), R"(,"payer":{"legalName":"L"})", ""), nullptr,
        "InvoiceResponse", "number", "Required keys are missing: number, payer."}},
      {"an invoice id given null is a wrong kind",
       {"InvoiceResponse", replaced(kInvoice, R"("id":1)", R"("id":null)"), nullptr, "InvoiceResponse", "id",
        "Expected a number, but got null."}},
      {"months cut toward zero, optional payment fields in place",
       {"InvoiceResponse",
        replaced(replaced(kInvoice, R"("months":1)", R"("months":3.9)"), "}}",
                 R"(},"payUrl":"u","paymentMethod":null,"paidAt":"2024-05-01T10:00:00Z"})"),
        replaced(replaced(replaced(kInvoice, R"("months":1)", R"("months":3)"), R"(,"payer")",
                          R"(,"paidAt":"2024-05-01T10:00:00.000Z","payer")"),
                 "}}", R"(},"payUrl":"u"})")}},
      {"a payer INN as a number",
       {"InvoiceResponse", replaced(kInvoice, R"({"legalName":"L"})", R"({"legalName":"L","inn":7})"),
        nullptr, "PayerSnapshot", "inn", "Expected a string, but got a number."}},
      {"a payment marked without its method",
       {"MarkInvoicePaidRequest", R"({"paymentMethod":null,"paidAt":"2024-05-01T10:00:00Z","reason":"r"})",
        nullptr, "MarkInvoicePaidRequest", "paymentMethod",
        "A value must be provided. Supported values: BANK_TRANSFER, PROVIDER, CREDITS"}},
      {"a promo kind in small letters",
       {"CreatePromoCodeRequest", R"({"code":"c","kind":"credit","value":1,"reason":"r"})", nullptr,
        "CreatePromoCodeRequest", "kind",
        "`credit` is not one of the supported values: CREDIT, PERCENT, FREE_MONTHS"}},
      {"a credit entry in order",
       {"CreditEntryItem",
        R"({"createdAt":"2024-05-01T10:00:00Z","source":"PROMO","amountKopecks":5,"id":1})",
        R"({"id":1,"amountKopecks":5,"source":"PROMO","createdAt":"2024-05-01T10:00:00.000Z"})"}},
      {"a credit source outside its values",
       {"CreditEntryItem", R"({"id":1,"amountKopecks":5,"source":"GIFT","createdAt":"2024-05-01T10:00:00Z"})",
        nullptr, "CreditEntryItem", "source",
        "`GIFT` is not one of the supported values: PROMO, MANUAL, PAYMENT, CONTRIBUTION, INVOICE"}},
      {"a contribution purpose in small letters",
       {"StartSupportRequest",
        R"({"purpose":"contribution_platform","amountKopecks":1,"payerEmail":"e","providerKey":"k"})",
        nullptr, "StartSupportRequest", "purpose",
        "`contribution_platform` is not one of the supported values: CONTRIBUTION_WORKSPACE, "
        "CONTRIBUTION_PLATFORM"}},
      {"support amounts that are no numbers",
       {"SupportInfoResponse",
        R"({"suggestedAmountsKopecks":["1"],"platformContributionEnabled":true,"providers":[]})", nullptr,
        "SupportInfoResponse", "suggestedAmountsKopecks", "Expected a number, but got a string."}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

// storageGbPerMember holds the JSON number as given, and compares by value across whole and real numbers.
TEST(BillingAdminModelsTest, StorageOfABandKeepsItsNumberAndComparesByValue) {
  const auto band = [](const char* storage) {
    return WorkspaceBillingBand::fromJson(
        Json::parse(std::string(R"({"code":"S","minMembers":1,"storageGbPerMember":)") + storage + "}"));
  };
  EXPECT_EQ(band("2"), band("2.0"));
  EXPECT_EQ(qHash(band("2")), qHash(band("2.0")));
  EXPECT_NE(band("2"), band("2.5"));
  EXPECT_EQ(band("2").toString(), u"{code: S, minMembers: 1, storageGbPerMember: 2}"_s);
  EXPECT_EQ(band("0.75").toString(), u"{code: S, minMembers: 1, storageGbPerMember: 0.75}"_s);
  EXPECT_EQ(foundation::dumpJson(band("2.0").toJson()),
            QByteArray(R"({"code":"S","minMembers":1,"storageGbPerMember":2.0})"));
}

// The secret key of a payment provider goes to JSON in full but never into a text form, nested or not.
TEST(BillingAdminModelsTest, TheTextFormsHideTheSecretKeyOfAProvider) {
  const Json json =
      Json::parse(R"({"config":{"shopId":"1","secretKey":"live_s3cr3t","vatCode":"1"},"reason":"r"})");
  const auto request = UpdatePaymentProviderRequest::fromJson(json);
  EXPECT_EQ(foundation::dumpJson(request.toJson()), foundation::dumpJson(json));
  EXPECT_EQ(request.toString(), u"{config: {shopId: 1, secretKey: ***, vatCode: 1}, reason: r}"_s);
  const auto account = UpdateWorkspacePaymentAccountRequest::fromJson(
      Json::parse(R"({"config":{"shopId":"1","secretKey":"live_s3cr3t"},"purposes":[],"enabled":true})"));
  EXPECT_FALSE(account.toString().contains(u"live_s3cr3t"_s));
  // Equality still sees the key.
  EXPECT_NE(request, UpdatePaymentProviderRequest::fromJson(Json::parse(
                         R"({"config":{"shopId":"1","secretKey":"other","vatCode":"1"},"reason":"r"})")));
}

// The member for `source` of a credit entry is named source_.
TEST(BillingAdminModelsTest, CreditSourceIsHeldAsSourceUnderscore) {
  const auto entry = CreditEntryItem::fromJson(
      Json::parse(R"({"id":1,"amountKopecks":5,"source":"MANUAL","createdAt":"2024-05-01T10:00:00Z"})"));
  EXPECT_EQ(entry.source_, CreditSource::MANUAL);
}

}  // namespace
}  // namespace halvoren::api
