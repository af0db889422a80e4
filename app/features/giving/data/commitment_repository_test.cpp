// The commitment repository over a scripted transport: the reason and message of every refusal, a refusal
// the interceptors wrapped, a lost connection, replies without a body, what the four actions send, and the
// records made of the replies.
#include "app/features/giving/data/commitment_repository.h"

#include "app/core/api/api_test_support.h"
#include "app/core/errors/permission_denied_exception.h"
#include "app/features/giving/data/commitment_http_failure.h"
#include "app/features/giving/domain/commitment_exception.h"

#include "halvoren_api/api/commitment_my_api.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using R = CommitmentErrorReason;
using namespace Qt::StringLiterals;

Json commitmentDetailJson(const char* state = "IN_PROGRESS") {
  return {
      {"campaignId", 42},
      {"title", "Church covenant"},
      {"versionNo", 3},
      {"introSummary", "Once a year"},
      {"myState", state},
      {"items",
       Json::array({{{"key", "faith"},
                     {"title", "Faith"},
                     {"body", "I hold to the faith."},
                     {"scriptures", "Eph 2:8"},
                     {"myAnswer", "AGREED"}},
                    {{"key", "care"}, {"title", "Care"}, {"body", "I will pray."}, {"summary", "Pray"}}})}};
}

FakeReply commitmentOk(Json data) {
  return FakeReply::json(
      200,
      {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

FakeReply commitmentRefusal(int status, Json error) {
  return FakeReply::json(status, {{"success", false}, {"data", nullptr}, {"error", std::move(error)}});
}

class CommitmentRepositoryTest : public testing::ApiClientFixture {
 protected:
  template <typename T>
  T run(QCoro::Task<T> task) {
    return foundation::testing::runTask(clock, std::move(task));
  }
  // The failure of agreeing to an item when the server answers `reply`.
  CommitmentException failureOf(FakeReply reply) {
    transport->enqueue(std::move(reply));
    try {
      run(repository.agree(42, u"faith"_s));
    } catch (const CommitmentException& e) {
      return e;
    }
    throw std::runtime_error("no CommitmentException");
  }
  const foundation::TransportRequest& last() const { return transport->requests().last(); }

  CommitmentRepository repository{std::make_shared<api::CommitmentMyApi>(client)};
};

TEST_F(CommitmentRepositoryTest, EachRefusalGivesItsReason) {
  const struct {
    const char* label;
    int status;
    Json error;
    R reason;
  } cases[] = {
      {"401 whatever the code", 401, {{"code", "COMMITMENT.CAMPAIGN_CLOSED"}}, R::unauthorized},
      {"401 without a code", 401, Json::object(), R::unauthorized},
      {"403 without a code", 403, {{"message", "Members only"}}, R::noWorkspace},
      {"403 with an unlisted code", 403, {{"code", "SOMETHING.ELSE"}}, R::noWorkspace},
      {"403 with a pending question", 403, {{"code", "COMMITMENT.QUESTION_PENDING"}}, R::questionPending},
      {"403 not a participant", 403, {{"code", "COMMITMENT.NOT_PARTICIPANT"}}, R::notParticipant},
      {"no workspace on a 400", 400, {{"code", "USER.NO_WORKSPACE"}}, R::noWorkspace},
      {"campaign closed", 409, {{"code", "COMMITMENT.CAMPAIGN_CLOSED"}}, R::campaignClosed},
      {"item not found", 404, {{"code", "COMMITMENT.ITEM_NOT_FOUND"}}, R::itemNotFound},
      {"state invalid", 409, {{"code", "COMMITMENT.PARTICIPANT_STATE_INVALID"}}, R::participantStateInvalid},
      {"questions not enabled", 403, {{"code", "QUESTIONS.NOT_ENABLED"}}, R::questionsNotEnabled},
      {"500 validation", 500, {{"code", "VALIDATION.FAILED"}}, R::validation},
      {"invalid commitment", 400, {{"code", "COMMITMENT.INVALID"}}, R::validation},
      {"500 without a code", 500, {{"message", "Boom"}}, R::unknown},
      {"404 campaign unknown", 404, {{"code", "COMMITMENT.NOT_FOUND"}}, R::unknown},
      {"a code that is no text", 403, {{"code", 7}}, R::noWorkspace},
  };
  for (const auto& c : cases)
    EXPECT_EQ(failureOf(commitmentRefusal(c.status, c.error)).reason(), c.reason) << c.label;
}

TEST_F(CommitmentRepositoryTest, TheMessageIsTheServersWhenItIsText) {
  EXPECT_EQ(failureOf(commitmentRefusal(500, {{"message", "Boom"}})).message(), u"Boom"_s);
  EXPECT_EQ(failureOf(commitmentRefusal(500, {{"message", 5}})).message(), std::nullopt);
  EXPECT_EQ(failureOf(FakeReply::json(500, Json::array())).message(), std::nullopt);
}

TEST_F(CommitmentRepositoryTest, ALostConnectionIsUnknownWithoutTheTransportsWords) {
  const CommitmentException e =
      failureOf(FakeReply::fail(foundation::HttpErrorKind::connectionError, u"Connection refused"_s));
  EXPECT_EQ(e.reason(), R::unknown);
  EXPECT_EQ(e.message(), std::nullopt);
}

TEST_F(CommitmentRepositoryTest, AWrappedPermissionRefusalIsReadFromInsideWithTheWrappersMessage) {
  const auto wrap = [this](Json error, const char* wrapperMessage) {
    transport->enqueue(commitmentRefusal(403, std::move(error)));
    const auto inner = failure(request(u"/api/v1/commitment/my/42"_s));
    EXPECT_TRUE(inner);
    return mapCommitmentHttpFailure(foundation::HttpException(
        foundation::HttpErrorKind::badResponse, inner->requestOptions(), std::nullopt,
        std::make_exception_ptr(
            PermissionDeniedException(std::nullopt, QString::fromUtf8(wrapperMessage), *inner))));
  };
  const CommitmentException pending = wrap({{"code", "COMMITMENT.QUESTION_PENDING"}}, "Wait for the answer");
  EXPECT_EQ(pending.reason(), R::questionPending);
  EXPECT_EQ(pending.message(), u"Wait for the answer"_s) << "the reply has no message of its own";
  const CommitmentException bare = wrap(Json::object(), "Not allowed");
  EXPECT_EQ(bare.reason(), R::noWorkspace);
  EXPECT_EQ(bare.message(), u"Not allowed"_s);
  const CommitmentException own = wrap({{"message", "Members only"}}, "Not allowed");
  EXPECT_EQ(own.message(), u"Members only"_s) << "the server's message comes first";
}

TEST_F(CommitmentRepositoryTest, RepliesWithoutABodyNameTheOperation) {
  const struct {
    const char* operation;
    std::function<QCoro::Task<CommitmentCampaignDetail>()> call;
  } cases[] = {
      {"getMyCommitmentCampaign", [this] { return repository.myCampaignDetail(42); }},
      {"agreeCommitmentItem", [this] { return repository.agree(42, u"faith"_s); }},
      {"askCommitmentItemQuestion", [this] { return repository.question(42, u"faith"_s, u"Why?"_s); }},
      {"declineCommitmentCampaign", [this] { return repository.decline(42, std::nullopt); }},
      {"resumeCommitmentCampaign", [this] { return repository.resume(42); }},
  };
  for (const auto& c : cases) {
    transport->enqueue(FakeReply::bytes(200, {}));
    try {
      run(c.call());
      ADD_FAILURE() << c.operation << " answered without a body";
    } catch (const CommitmentException& e) {
      EXPECT_EQ(e.reason(), R::unknown) << c.operation;
      EXPECT_EQ(e.message(), u"Empty response from "_s + QString::fromLatin1(c.operation));
    }
  }
  transport->enqueue(FakeReply::bytes(200, {}));
  EXPECT_TRUE(run(repository.myCampaigns()).isEmpty()) << "an empty list, no failure";
}

TEST_F(CommitmentRepositoryTest, ASuccessfulReplyThatFailsToDecodeIsUnknown) {
  transport->enqueue(
      FakeReply::json(200, {{"success", true}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}}));
  try {
    run(repository.myCampaignDetail(42));
    ADD_FAILURE() << "decoded a reply without data";
  } catch (const CommitmentException& e) {
    EXPECT_EQ(e.reason(), R::unknown);
  }
}

TEST_F(CommitmentRepositoryTest, ADeclineReasonIsTrimmedAndABlankOneSendsNull) {
  const struct {
    const char* label;
    std::optional<QString> reason;
    QByteArray body;
  } cases[] = {
      {"none", std::nullopt, "null"},
      {"three spaces", u"   "_s, "null"},
      {"tabs and line feeds", u"\t\n "_s, "null"},
      {"surrounded by blanks", u"  Not this year \n"_s, R"({"reason":"Not this year"})"},
  };
  for (const auto& c : cases) {
    transport->enqueue(commitmentOk(commitmentDetailJson("DECLINED")));
    run(repository.decline(42, c.reason));
    EXPECT_EQ(last().url.path(), u"/api/v1/commitment/my/42/decline"_s) << c.label;
    ASSERT_TRUE(last().body) << c.label;
    EXPECT_EQ(*last().body, c.body) << c.label;
  }
}

TEST_F(CommitmentRepositoryTest, WhatTheOtherActionsSend) {
  transport->enqueue(commitmentOk(commitmentDetailJson()));
  run(repository.agree(42, u"faith"_s));
  EXPECT_EQ(last().method, QByteArray("POST"));
  EXPECT_EQ(last().url.path(QUrl::FullyEncoded), u"/api/v1/commitment/my/42/items/faith/agree"_s);
  EXPECT_FALSE(last().hasBody()) << "agreeing sends no body";

  transport->enqueue(commitmentOk(commitmentDetailJson()));
  run(repository.question(42, u"care / help"_s, u"  Why this wording?  "_s));
  EXPECT_EQ(last().url.path(QUrl::FullyEncoded),
            u"/api/v1/commitment/my/42/items/care%20%2F%20help/question"_s);
  ASSERT_TRUE(last().body);
  EXPECT_EQ(foundation::parseJson(*last().body), (Json{{"text", "  Why this wording?  "}}))
      << "the question goes out as typed";

  transport->enqueue(commitmentOk(commitmentDetailJson()));
  run(repository.resume(42));
  EXPECT_EQ(last().url.path(), u"/api/v1/commitment/my/42/resume"_s);
  EXPECT_FALSE(last().hasBody()) << "resuming sends no body";
}

TEST_F(CommitmentRepositoryTest, RecordsKeepTheRepliesFieldsInOrder) {
  transport->enqueue(commitmentOk(Json::array({{{"campaignId", 7},
                                                {"title", "Covenant"},
                                                {"campaignStatus", "OPEN"},
                                                {"myState", "IN_PROGRESS"},
                                                {"declineReason", "x"},
                                                {"agreedCount", 2.9},
                                                {"totalItems", 5}},
                                               {{"campaignId", 8},
                                                {"title", "Pledge"},
                                                {"campaignStatus", "OPEN"},
                                                {"myState", "SOMETHING_NEW"},
                                                {"agreedCount", 0},
                                                {"totalItems", 1}}})));
  const QList<CommitmentCampaignSummary> mine = run(repository.myCampaigns());
  const QList<CommitmentCampaignSummary> expected = {
      CommitmentCampaignSummary{7, u"Covenant"_s, u"IN_PROGRESS"_s, 2, 5},
      CommitmentCampaignSummary{8, u"Pledge"_s, u"SOMETHING_NEW"_s, 0, 1},
  };
  EXPECT_EQ(mine, expected);
  EXPECT_EQ(last().url.path(), u"/api/v1/commitment/my"_s);

  transport->enqueue(commitmentOk(commitmentDetailJson()));
  const CommitmentCampaignDetail detail = run(repository.myCampaignDetail(42));
  EXPECT_EQ(detail.title, u"Church covenant"_s);
  EXPECT_EQ(detail.introSummary, u"Once a year"_s);
  EXPECT_EQ(detail.introBody, std::nullopt);
  EXPECT_EQ(detail.myState, u"IN_PROGRESS"_s);
  ASSERT_EQ(detail.items.size(), 2);
  EXPECT_EQ(detail.items[0], (CommitmentItem{u"faith"_s, u"Faith"_s, u"I hold to the faith."_s, std::nullopt,
                                             u"Eph 2:8"_s, u"AGREED"_s}));
  EXPECT_EQ(detail.items[1].key, u"care"_s);
  EXPECT_EQ(detail.items[1].summary, u"Pray"_s);
  EXPECT_EQ(detail.items[1].myAnswer, std::nullopt);
}

}  // namespace
}  // namespace halvoren
