// The requests of the process-notification, donation and commitment API classes against the fake transport:
// paths with their encoded segments, the optional QR query in its order, bodies, the optional decline body
// sent as null, the declared security, and replies read into their envelopes or refused as unknown.
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_testing.h"
#include "halvoren_api/api/commitment_my_api.h"
#include "halvoren_api/api/donation_member_api.h"
#include "halvoren_api/api/donation_public_api.h"
#include "halvoren_api/api/workflow_notifications_api.h"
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

class WorkflowAndGivingApisTest : public testing::ApiTest {
 protected:
  WorkflowNotificationsApi notifications{client};
  DonationMemberApi donations{client};
  DonationPublicApi publicDonations{client};
  CommitmentMyApi commitments{client};
};

TEST_F(WorkflowAndGivingApisTest, BuildsEachRequestAsItsOperationDeclares) {
  using Security = ApiCall::Security;
  struct Case {
    const char* what;
    std::function<std::shared_ptr<foundation::RequestOptions>()> send;
    const char* method;
    const char* url;
    std::optional<QByteArray> body;  // none: no body and no content type
    Security security = Security::apiKeyAndBearer;
  };
  const auto sent = [this](auto task) { return runTask(clock, std::move(task)).requestOptions; };
  const QString root = u"https://api.example.com/api/v1"_s;
  const Case cases[] = {
      {"subscriptions", [&] { return sent(notifications.listMyProcessSubscriptions()); }, "GET",
       "/workflow/notifications/subscriptions", std::nullopt},
      {"muting a process",
       [&] {
         return sent(notifications.updateMyProcessSubscription(42, UpdateProcessSubscriptionRequest{true}));
       },
       "PATCH", "/workflow/notifications/subscriptions/42", QByteArray(R"({"muted":true})")},
      {"donation block: the slug stays one segment",
       [&] { return sent(donations.getWorkspaceDonation(u"grace church/1?#"_s)); }, "GET",
       "/workspaces/grace%20church%2F1%3F%23/donation", std::nullopt},
      {"QR without a choice: no query at all",
       [&] { return sent(donations.getWorkspaceDonationQr(u"grace"_s)); }, "GET",
       "/workspaces/grace/donation/qr", std::nullopt},
      {"QR with a sum alone",
       [&] { return sent(donations.getWorkspaceDonationQr(u"grace"_s, std::nullopt, std::nullopt, 150000)); },
       "GET", "/workspaces/grace/donation/qr?amount=150000", std::nullopt},
      {"QR with a method alone", [&] { return sent(donations.getWorkspaceDonationQr(u"grace"_s, {}, 3)); },
       "GET", "/workspaces/grace/donation/qr?methodId=3", std::nullopt},
      {"public block", [&] { return sent(publicDonations.getPublicWorkspaceDonation(u"grace"_s)); }, "GET",
       "/public/workspaces/grace/donation", std::nullopt, Security::none},
      {"public QR: purpose, method, sum in that order",
       [&] { return sent(publicDonations.getPublicWorkspaceDonationQr(u"grace"_s, 7, 3, 0)); }, "GET",
       "/public/workspaces/grace/donation/qr?purposeId=7&methodId=3&amount=0", std::nullopt, Security::none},
      {"my campaigns", [&] { return sent(commitments.listMyCommitmentCampaigns()); }, "GET", "/commitment/my",
       std::nullopt},
      {"one campaign", [&] { return sent(commitments.getMyCommitmentCampaign(42)); }, "GET",
       "/commitment/my/42", std::nullopt},
      {"agreeing posts nothing", [&] { return sent(commitments.agreeCommitmentItem(42, u"faith"_s)); },
       "POST", "/commitment/my/42/items/faith/agree", std::nullopt},
      {"an item key stays one segment",
       [&] { return sent(commitments.agreeCommitmentItem(42, u"../a b/?x#y"_s)); }, "POST",
       "/commitment/my/42/items/..%2Fa%20b%2F%3Fx%23y/agree", std::nullopt},
      {"a question carries its text",
       [&] {
         return sent(commitments.askCommitmentItemQuestion(42, u"faith"_s,
                                                           AskCommitmentItemQuestionRequest{u"Почему?"_s}));
       },
       "POST", "/commitment/my/42/items/faith/question", QByteArray(R"({"text":"Почему?"})")},
      {"declining without a request sends null",
       [&] { return sent(commitments.declineCommitmentCampaign(42)); }, "POST", "/commitment/my/42/decline",
       QByteArray("null")},
      {"declining without a reason sends an empty object",
       [&] { return sent(commitments.declineCommitmentCampaign(42, DeclineCommitmentCampaignRequest{})); },
       "POST", "/commitment/my/42/decline", QByteArray("{}")},
      {"declining with a reason",
       [&] {
         return sent(
             commitments.declineCommitmentCampaign(42, DeclineCommitmentCampaignRequest{u"moving"_s}));
       },
       "POST", "/commitment/my/42/decline", QByteArray(R"({"reason":"moving"})")},
      {"starting over posts nothing", [&] { return sent(commitments.resumeCommitmentCampaign(42)); }, "POST",
       "/commitment/my/42/resume", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    replyEmpty();
    const auto options = c.send();
    expectLastRequest(QByteArray(c.method), (root + QString::fromUtf8(c.url)).toUtf8(), c.body);
    const auto& request = lastRequest();
    EXPECT_FALSE(request.headers.contains(u"Idempotency-Key"_s));
    ASSERT_TRUE(options);
    EXPECT_EQ(options->extra.get<ApiCall::SecurityList>(u"secure"_s), ApiCall::securityList(c.security));
  }
}

TEST_F(WorkflowAndGivingApisTest, RepliesAreReadIntoTheirEnvelopes) {
  transport->enqueue(
      FakeReply::json(200, envelope(Json::array({{{"processId", 7},
                                                  {"processName", "Welcome"},
                                                  {"muted", true},
                                                  {"firstNotifiedAt", "2024-05-01T10:00:00Z"}}}))));
  const auto subscriptions = runTask(clock, notifications.listMyProcessSubscriptions());
  ASSERT_TRUE(subscriptions.data);
  ASSERT_EQ(subscriptions.data->data.size(), 1);
  EXPECT_TRUE(subscriptions.data->data[0].muted);
  EXPECT_EQ(subscriptions.data->data[0].firstNotifiedAt, foundation::DateTime::utc(2024, 5, 1, 10));

  transport->enqueue(
      FakeReply::json(200, envelope({{"payload", "ST00012"}, {"methodId", 3}, {"amount", 1500.0}})));
  const auto qr = runTask(clock, publicDonations.getPublicWorkspaceDonationQr(u"grace"_s, {}, 3, 1500));
  ASSERT_TRUE(qr.data);
  EXPECT_EQ(qr.data->data.payload, u"ST00012"_s);
  EXPECT_EQ(qr.data->data.amount, std::optional<qint64>(1500));
  EXPECT_EQ(qr.data->data.purposeId, std::nullopt);

  // An empty body is no failure: the envelope is absent, the status is kept.
  transport->enqueue(FakeReply::bytes(200, {}));
  const auto empty = runTask(clock, commitments.resumeCommitmentCampaign(42));
  EXPECT_FALSE(empty.data);
  EXPECT_EQ(empty.statusCode, std::optional(200));
}

TEST_F(WorkflowAndGivingApisTest, AnUndecodableReplyFailsAsUnknownAndKeepsTheReply) {
  struct Case {
    const char* what;
    Json reply;
    std::function<std::optional<foundation::HttpException>()> send;
    const char* className;
    const char* key;
  };
  Json withoutMeta = envelope({{"disclaimer", "d"}, {"purposes", Json::array()}, {"methods", Json::array()}});
  withoutMeta.erase("meta");
  Json withoutData = envelope(nullptr);
  withoutData.erase("data");
  const Case cases[] = {
      {"donation block without meta", withoutMeta,
       [&] { return httpFailure(clock, donations.getWorkspaceDonation(u"grace"_s)); },
       "GetWorkspaceDonationApiResponse", "meta"},
      {"campaign action without data", withoutData,
       [&] { return httpFailure(clock, commitments.agreeCommitmentItem(42, u"faith"_s)); },
       "AgreeCommitmentItemApiResponse", "data"},
      {"subscription with a text id",
       envelope(
           {{"processId", "7"}, {"processName", "W"}, {"muted", false}, {"firstNotifiedAt", "2024-05-01"}}),
       [&] {
         return httpFailure(
             clock, notifications.updateMyProcessSubscription(7, UpdateProcessSubscriptionRequest{false}));
       },
       "ProcessSubscriptionResponse", "processId"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transport->enqueue(FakeReply::json(200, c.reply));
    const auto failure = c.send();
    EXPECT_EQ(decodeFault(failure), u"%1.%2"_s.arg(QLatin1String(c.className), QLatin1String(c.key)));
    ASSERT_TRUE(failure && failure->response());
    EXPECT_EQ(*failure->response()->data.json(), c.reply);
  }

  // A refusal passes as the client's own failure; the envelope is never read.
  transport->enqueue(FakeReply::json(404, {{"error", {{"code", "COMMITMENT.NOT_FOUND"}}}}));
  const auto refused = httpFailure(clock, commitments.getMyCommitmentCampaign(42));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->kind(), HttpErrorKind::badResponse);
}

}  // namespace
}  // namespace halvoren::api
