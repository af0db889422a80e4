// The giving and commitment models: the donation block with its purposes and ways to give, the payment QR
// payload, the user's campaigns with their covenant items, the request bodies and the envelopes. Required
// keys named, plain-text states kept as they come, nothing written for what is absent, and a full round
// trip of the largest record of each family.
#include "foundation/json/json.h"
#include "halvoren_api/model/commitments_models.h"
#include "halvoren_api/model/donations_models.h"
#include "halvoren_api/src/model/model_testing.h"

#include <string>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;
using testing::expectModelCases;
using testing::ModelCodecs;
using testing::roundTrip;

const std::string kRequisites =
    R"({"payeeName":"Church","inn":"7701000000","personalAcc":"40703810000000000001",)"
    R"("bankName":"Bank","bic":"044525000","correspAcc":"30101810400000000225")";
const std::string kDetail =
    R"({"campaignId":42,"title":"Covenant 2025","versionNo":3,"myState":"IN_PROGRESS",)"
    R"("items":[])";
const std::string kGivingMeta = R"("error":null,"meta":{"requestId":"r"})";

TEST(GivingModelsTest, DonationBlockAndQrPayload) {
  const ModelCodecs codecs = {
      {"DonationBlockResponse", roundTrip<DonationBlockResponse>()},
      {"DonationPublicPurpose", roundTrip<DonationPublicPurpose>()},
      {"DonationPublicMethod", roundTrip<DonationPublicMethod>()},
      {"DonationBankRequisites", roundTrip<DonationBankRequisites>()},
      {"DonationPaymentLink", roundTrip<DonationPaymentLink>()},
      {"DonationQrResponse", roundTrip<DonationQrResponse>()},
      {"GetWorkspaceDonationApiResponse", roundTrip<GetWorkspaceDonationApiResponse>()},
      {"GetPublicWorkspaceDonationQrApiResponse", roundTrip<GetPublicWorkspaceDonationQrApiResponse>()},
  };
  expectModelCases(
      codecs,
      {
          {"DonationPublicPurpose", R"({"id":7.0,"title":"Building","purposeText":"Donation for building"})",
           R"({"id":7,"title":"Building","purposeText":"Donation for building"})"},
          {"DonationPublicPurpose", R"({"id":"7","title":"Building","purposeText":"p"})", nullptr,
           "DonationPublicPurpose", "id", "Expected a number, but got a string."},
          {"DonationPublicPurpose", R"({"id":7,"title":"Building"})", nullptr, "DonationPublicPurpose",
           "purposeText", "Required keys are missing: purposeText."},
          {"DonationBankRequisites", kRequisites + "}", kRequisites + "}"},
          {"DonationBankRequisites", kRequisites + R"(,"kpp":null})", kRequisites + "}"},
          {"DonationBankRequisites",
           R"({"payeeName":"Church","inn":"7701000000","personalAcc":"4070","bankName":"Bank","correspAcc":"3010"})",
           nullptr, "DonationBankRequisites", "bic", "Required keys are missing: bic."},
          // A way to give carries only what its kind needs; absent and null parts are not written.
          {"DonationPublicMethod",
           R"({"id":2,"kind":"BANK_TRANSFER","bankRequisites":null,"paymentLink":null,"info":null})",
           R"({"id":2,"kind":"BANK_TRANSFER"})"},
          {"DonationPublicMethod", R"({"id":2,"kind":"SOMETHING_NEW","title":"Card"})",
           R"({"id":2,"kind":"SOMETHING_NEW","title":"Card"})"},
          {"DonationPublicMethod", R"({"id":2,"kind":"LINK","paymentLink":{"providerLabel":"Pay"}})", nullptr,
           "DonationPaymentLink", "url", "Required keys are missing: url."},
          {"DonationPublicMethod", R"({"id":2,"kind":"INFO","info":"cash at the door"})", nullptr,
           "DonationPublicMethod", "info", "Expected an object, but got a string."},
          {"DonationPaymentLink", R"({"url":"https://pay.example/x"})", R"({"url":"https://pay.example/x"})"},
          {"DonationQrResponse", R"({"methodId":2,"payload":"ST00012|Name=Church"})",
           R"({"payload":"ST00012|Name=Church","methodId":2})"},
          {"DonationQrResponse", R"({"payload":"p","methodId":2,"purposeId":7,"amount":150000.9})",
           R"({"payload":"p","methodId":2,"purposeId":7,"amount":150000})"},
          {"DonationBlockResponse", R"({"disclaimer":"d","purposes":[],"methods":[]})",
           R"({"disclaimer":"d","purposes":[],"methods":[]})"},
          {"DonationBlockResponse", R"({"headline":"Give","purposes":[],"methods":[]})", nullptr,
           "DonationBlockResponse", "disclaimer", "Required keys are missing: disclaimer."},
          {"DonationBlockResponse", R"({"disclaimer":"d","purposes":[null],"methods":[]})", nullptr,
           "DonationBlockResponse", "purposes", "Expected an object, but got null."},
          {"GetWorkspaceDonationApiResponse",
           R"({"success":true,"data":{"disclaimer":"d","purposes":[],"methods":[]},"error":{"x":1},)"
           R"("meta":{"requestId":"r"}})",
           R"({"success":true,"data":{"disclaimer":"d","purposes":[],"methods":[]},"error":{},)"
           R"("meta":{"requestId":"r"}})"},
          {"GetWorkspaceDonationApiResponse",
           R"({"success":true,"data":{"disclaimer":"d","purposes":[],"methods":[]},"error":null})", nullptr,
           "GetWorkspaceDonationApiResponse", "meta", "Required keys are missing: meta."},
          {"GetPublicWorkspaceDonationQrApiResponse", R"({"success":true,"data":null,)" + kGivingMeta + "}",
           nullptr, "GetPublicWorkspaceDonationQrApiResponse", "data", "Expected an object, but got null."},
      });
}

TEST(GivingModelsTest, CommitmentCampaigns) {
  const ModelCodecs codecs = {
      {"MyCampaignSummary", roundTrip<MyCampaignSummary>()},
      {"MyCampaignDetail", roundTrip<MyCampaignDetail>()},
      {"MyCampaignItem", roundTrip<MyCampaignItem>()},
      {"CampaignItemStat", roundTrip<CampaignItemStat>()},
      {"DeclineCommitmentCampaignRequest", roundTrip<DeclineCommitmentCampaignRequest>()},
      {"AskCommitmentItemQuestionRequest", roundTrip<AskCommitmentItemQuestionRequest>()},
      {"ListMyCommitmentCampaignsApiResponse", roundTrip<ListMyCommitmentCampaignsApiResponse>()},
      {"AgreeCommitmentItemApiResponse", roundTrip<AgreeCommitmentItemApiResponse>()},
  };
  const std::string summary = R"({"campaignId":42,"title":"Covenant","campaignStatus":"ACTIVE",)"
                              R"("myState":"IN_PROGRESS","agreedCount":3.0,"totalItems":5})";
  const std::string summaryWritten = R"({"campaignId":42,"title":"Covenant","campaignStatus":"ACTIVE",)"
                                     R"("myState":"IN_PROGRESS","agreedCount":3,"totalItems":5})";
  expectModelCases(
      codecs,
      {
          {"MyCampaignSummary", summary, summaryWritten},
          {"MyCampaignSummary",
           R"({"campaignId":42,"title":"Covenant","campaignStatus":"ACTIVE","myState":"IN_PROGRESS",)"
           R"("agreedCount":"3","totalItems":5})",
           nullptr, "MyCampaignSummary", "agreedCount", "Expected a number, but got a string."},
          // A state the screens do not know is kept as it came.
          {"MyCampaignSummary",
           R"({"campaignId":42,"title":"T","campaignStatus":"ARCHIVED","myState":"PAUSED","declineReason":"r",)"
           R"("agreedCount":0,"totalItems":0})",
           R"({"campaignId":42,"title":"T","campaignStatus":"ARCHIVED","myState":"PAUSED","declineReason":"r",)"
           R"("agreedCount":0,"totalItems":0})"},
          {"MyCampaignDetail", R"({"campaignId":42,"title":"T","versionNo":3,"myState":"IN_PROGRESS"})",
           nullptr, "MyCampaignDetail", "items", "Required keys are missing: items."},
          {"MyCampaignDetail", kDetail + R"(,"introSummary":null})", kDetail + "}"},
          {"MyCampaignDetail", kDetail + R"(,"items":[{"key":"faith","title":"Faith"}]})", nullptr,
           "MyCampaignItem", "body", "Required keys are missing: body."},
          {"MyCampaignItem", R"({"key":"faith","title":"Faith","body":"b","summary":null,"myAnswer":null})",
           R"({"key":"faith","title":"Faith","body":"b"})"},
          {"MyCampaignItem", R"({"key":"faith","title":"Faith","body":"b","myAnswer":"QUESTION"})",
           R"({"key":"faith","title":"Faith","body":"b","myAnswer":"QUESTION"})"},
          {"CampaignItemStat", R"({"itemKey":"faith","title":"Faith","agreed":12.7,"questions":-1.5})",
           R"({"itemKey":"faith","title":"Faith","agreed":12,"questions":-1})"},
          {"CampaignItemStat", R"({"itemKey":"faith","title":"Faith"})", nullptr, "CampaignItemStat",
           "agreed", "Required keys are missing: agreed, questions."},
          {"DeclineCommitmentCampaignRequest", "{}", "{}"},
          {"DeclineCommitmentCampaignRequest", R"({"reason":null})", "{}"},
          {"AskCommitmentItemQuestionRequest", "{}", nullptr, "AskCommitmentItemQuestionRequest", "text",
           "Required keys are missing: text."},
          {"ListMyCommitmentCampaignsApiResponse",
           R"({"success":true,"data":[)" + summary + "]," + kGivingMeta + "}",
           R"({"success":true,"data":[)" + summaryWritten + R"(],"error":{},"meta":{"requestId":"r"}})"},
          {"AgreeCommitmentItemApiResponse", R"({"success":true,"error":null,"meta":{"requestId":"r"}})",
           nullptr, "AgreeCommitmentItemApiResponse", "data", "Required keys are missing: data."},
      });
}

TEST(GivingModelsTest, LargestRecordsRoundTripByteForByte) {
  const QByteArray block =
      R"({"headline":"Поддержать церковь","description":"d","thanksText":"Спасибо!","disclaimer":"Not tax deductible",)"
      R"("purposes":[{"id":1,"title":"Tithe","description":"Monthly","purposeText":"Пожертвование"},)"
      R"({"id":2,"title":"Building","purposeText":"Building fund"}],)"
      R"("methods":[{"id":3,"kind":"BANK_TRANSFER","title":"Transfer","bankRequisites":{"payeeName":"Church",)"
      R"("inn":"7701000000","kpp":"770101001","personalAcc":"40703810000000000001","bankName":"Bank",)"
      R"("bic":"044525000","correspAcc":"30101810400000000225"}},)"
      R"({"id":4,"kind":"PAYMENT_LINK","paymentLink":{"url":"https://pay.example/c","providerLabel":"Pay"}},)"
      R"({"id":5,"kind":"INFO","info":{"text":"Cash box at the entrance"}}]})";
  EXPECT_EQ(foundation::dumpJson(DonationBlockResponse::fromJson(Json::parse(block.toStdString())).toJson()),
            block);
  const QByteArray detail =
      R"({"campaignId":42,"title":"Завет 2025","versionNo":3,"introSummary":"s","introBody":"b",)"
      R"("myState":"DECLINED","declineReason":"moving away","items":[{"key":"faith","title":"Faith","body":"b",)"
      R"("summary":"s","scriptures":"John 3:16","myAnswer":"AGREED"},{"key":"love","title":"Love","body":"b2"}]})";
  EXPECT_EQ(foundation::dumpJson(MyCampaignDetail::fromJson(Json::parse(detail.toStdString())).toJson()),
            detail);
}

TEST(GivingModelsTest, MemberAndPublicEnvelopesAreDistinctTypesOfOneShape) {
  const Json reply =
      Json::parse(R"({"success":true,"data":{"payload":"p","methodId":2},)" + kGivingMeta + "}");
  const auto member = GetWorkspaceDonationQrApiResponse::fromJson(reply);
  const auto open = GetPublicWorkspaceDonationQrApiResponse::fromJson(reply);
  EXPECT_EQ(member.toJson(), open.toJson());
  EXPECT_EQ(member.data, open.data);
  EXPECT_EQ(member.data.toString(), u"{payload: p, methodId: 2}"_s);
  EXPECT_EQ(foundation::dumpJson(DeclineCommitmentCampaignRequest{}.toJson()), QByteArray("{}"));
}

}  // namespace
}  // namespace halvoren::api
