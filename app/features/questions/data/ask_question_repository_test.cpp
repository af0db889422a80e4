// The questions repository over a scripted transport: which reason, message and wait each refusal gives,
// a refusal the interceptors wrapped, replies without data, and the bodies of asking and answering.
#include "app/features/questions/data/ask_question_repository.h"

#include "app/core/api/api_test_support.h"
#include "app/core/errors/permission_denied_exception.h"
#include "app/features/questions/data/ask_question_http_failure.h"
#include "app/features/questions/domain/ask_question_exception.h"

#include "halvoren_api/api/showcase_question_api.h"
#include "halvoren_api/api/workspace_core_api.h"
#include "halvoren_api/model/questions_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using R = AskQuestionErrorReason;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

FakeReply ok(Json data) {
  return FakeReply::json(
      200,
      {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

FakeReply refusal(int status, Json error) {
  return FakeReply::json(status, {{"success", false}, {"data", nullptr}, {"error", std::move(error)}});
}

class AskQuestionRepositoryTest : public testing::ApiClientFixture {
 protected:
  template <typename T>
  T run(QCoro::Task<T> task) {
    return foundation::testing::runTask(clock, std::move(task));
  }
  // The failure of reading question 5 when the server answers `reply`.
  AskQuestionException failureOf(FakeReply reply) {
    transport->enqueue(std::move(reply));
    try {
      run(repository.fetchMyQuestion(5));
    } catch (const AskQuestionException& e) {
      return e;
    }
    throw std::runtime_error("no AskQuestionException");
  }
  Json body(int index) const { return foundation::parseJson(*transport->requests().at(index).body); }

  AskQuestionRepository repository{std::make_shared<api::WorkspaceCoreApi>(client),
                                   std::make_shared<api::ShowcaseQuestionApi>(client)};
};

TEST_F(AskQuestionRepositoryTest, EachRefusalGivesItsReason) {
  using D = std::optional<foundation::Duration>;
  const struct {
    const char* label;
    int status;
    Json error;
    std::optional<const char16_t*> retryAfter;
    R reason;
    D wait;
  } cases[] = {
      {"429 caller, 30 s",
       429,
       {{"code", "QUESTIONS.RATE_LIMIT"}, {"payload", {{"kind", "caller"}}}},
       u"30",
       R::rateLimitedCaller,
       D(30s)},
      {"429 workspace",
       429,
       {{"payload", {{"kind", "workspace"}}}},
       u" 12 ",
       R::rateLimitedWorkspace,
       D(12s)},
      {"429 ip, zero wait", 429, {{"payload", {{"kind", "ip"}}}}, u"0", R::rateLimitedIp, std::nullopt},
      {"429 negative wait", 429, Json::object(), u"-5", R::rateLimited, std::nullopt},
      {"429 a date",
       429,
       {{"payload", {{"kind", "other"}}}},
       u"Wed, 21 Oct 2026 07:28:00 GMT",
       R::rateLimited,
       std::nullopt},
      {"400 rate code without payload",
       400,
       {{"code", "QUESTIONS.RATE_LIMIT"}},
       std::nullopt,
       R::rateLimited,
       std::nullopt},
      {"401 whatever the code",
       401,
       {{"code", "QUESTIONS.NOT_FOUND"}},
       std::nullopt,
       R::unauthorized,
       std::nullopt},
      {"403 unlisted code", 403, {{"code", "SOMETHING.ELSE"}}, std::nullopt, R::unknown, std::nullopt},
      {"403 not a participant",
       403,
       {{"code", "MESSENGER.NOT_PARTICIPANT"}},
       std::nullopt,
       R::forbidden,
       std::nullopt},
      {"not public", 403, {{"code", "WORKSPACE.NOT_PUBLIC"}}, std::nullopt, R::notPublic, std::nullopt},
      {"not enabled", 403, {{"code", "QUESTIONS.NOT_ENABLED"}}, std::nullopt, R::notEnabled, std::nullopt},
      {"not found", 404, {{"code", "QUESTIONS.NOT_FOUND"}}, std::nullopt, R::notFound, std::nullopt},
      {"topic required",
       400,
       {{"code", "QUESTIONS.TOPIC_REQUIRED"}},
       std::nullopt,
       R::topicRequired,
       std::nullopt},
      {"topic not found",
       404,
       {{"code", "QUESTIONS.TOPIC_NOT_FOUND"}},
       std::nullopt,
       R::topicNotFound,
       std::nullopt},
      {"stale consent",
       409,
       {{"code", "CONSENT.STALE_VERSION"}},
       std::nullopt,
       R::staleVersion,
       std::nullopt},
      {"incomplete consent",
       409,
       {{"code", "CONSENT.SET_INCOMPLETE"}},
       std::nullopt,
       R::setIncomplete,
       std::nullopt},
      {"code not a text", 404, {{"code", 7}}, std::nullopt, R::unknown, std::nullopt},
      {"500", 500, Json::object(), std::nullopt, R::unknown, std::nullopt},
  };
  for (const auto& c : cases) {
    FakeReply reply = refusal(c.status, c.error);
    if (c.retryAfter)
      reply = std::move(reply).withHeader(u"retry-after"_s, QString::fromUtf16(*c.retryAfter));
    const AskQuestionException e = failureOf(std::move(reply));
    EXPECT_EQ(e.reason(), c.reason) << c.label;
    EXPECT_EQ(e.retryAfter(), c.wait) << c.label;
    EXPECT_TRUE(e.cause().has_value()) << c.label;
  }
}

TEST_F(AskQuestionRepositoryTest, TheMessageIsTheServersElseNone) {
  EXPECT_EQ(failureOf(refusal(404, {{"code", "QUESTIONS.NOT_FOUND"}, {"message", "Gone"}})).message(),
            u"Gone"_s);
  EXPECT_EQ(failureOf(refusal(404, {{"code", "QUESTIONS.NOT_FOUND"}, {"message", 3}})).message(),
            std::nullopt);
}

TEST_F(AskQuestionRepositoryTest, AConnectionFailureIsUnknownWithoutTheTransportsWords) {
  const AskQuestionException e =
      failureOf(FakeReply::fail(foundation::HttpErrorKind::connectionError, u"Connection refused"_s));
  EXPECT_EQ(e.reason(), R::unknown);
  EXPECT_EQ(e.message(), std::nullopt);
  EXPECT_TRUE(e.cause().has_value());
  EXPECT_EQ(e.retryAfter(), std::nullopt);
}

TEST_F(AskQuestionRepositoryTest, AWrappedPermissionRefusalIsReadFromInsideWithTheWrappersMessage) {
  transport->enqueue(refusal(409, {{"code", "CONSENT.STALE_VERSION"}}));
  const auto inner = failure(request(u"/api/v1/workspaces/grace/questions"_s, u"POST"_s));
  ASSERT_TRUE(inner);
  const foundation::HttpException wrapped(foundation::HttpErrorKind::badResponse, inner->requestOptions(),
                                          std::nullopt,
                                          std::make_exception_ptr(PermissionDeniedException(
                                              u"CONSENT.STALE_VERSION"_s, u"Read it again"_s, *inner)));
  const AskQuestionException e = mapAskQuestionHttpFailure(wrapped);
  EXPECT_EQ(e.reason(), R::staleVersion);
  EXPECT_EQ(e.message(), u"Read it again"_s);
}

// A question or an answer the server stored is a success even when its reply cannot be read (none, never a
// failure the user would answer by sending it again); a read without data names its operation.
TEST_F(AskQuestionRepositoryTest,
       StoredCreatesWithUnreadableRepliesSucceedAndReadsWithoutDataNameTheOperation) {
  const QList<qint64> none;
  transport->enqueue(FakeReply::bytes(204, {}));
  EXPECT_EQ(run(repository.answerQuestion(none, u"Yes"_s, 5)), std::nullopt);
  transport->enqueue(FakeReply::json(201, {{"success", true}, {"data", {{"answersCount", "two"}}}}));
  EXPECT_EQ(run(repository.answerQuestion(none, u"Yes"_s, 5)), std::nullopt);
  transport->enqueue(FakeReply::bytes(204, {}));
  EXPECT_EQ(run(repository.submitQuestion({}, u"Hi"_s, u"grace"_s, std::nullopt)), std::nullopt);
  EXPECT_EQ(transport->requests().size(), 3) << "nothing sent again";
  EXPECT_EQ(failureOf(FakeReply::bytes(204, {})).message(), u"Empty response from getMyShowcaseQuestion"_s);

  transport->enqueue(FakeReply::bytes(204, {}));
  EXPECT_EQ(run(repository.fetchMyQuestions()), MyQuestionsPage{});
}

TEST_F(AskQuestionRepositoryTest, AskingSendsConsentsOnlyWhenThereAreAny) {
  const Json asked = {{"questionId", 9}, {"membershipStatus", "EXISTING"}, {"status", "OPEN"}};
  transport->enqueue(ok(asked));
  EXPECT_EQ(run(repository.submitQuestion({}, u"When is the service?"_s, u"grace church"_s, 2))->questionId,
            9);
  EXPECT_EQ(transport->requests().last().url.path(QUrl::FullyEncoded),
            u"/api/v1/workspaces/grace%20church/questions"_s);
  EXPECT_EQ(body(0), (Json{{"message", "When is the service?"}, {"topicId", 2}}));

  transport->enqueue(ok(asked));
  run(repository.submitQuestion(
      {ConsentChoice{u"TERMS"_s, u"3"_s, u"h1"_s}, ConsentChoice{u"PRIVACY"_s, u"1"_s, u"h2"_s}}, u"Hi"_s,
      u"grace"_s, std::nullopt));
  EXPECT_EQ(body(1),
            (Json{{"message", "Hi"},
                  {"consents",
                   Json::array({{{"kind", "TERMS"}, {"consentVersion", "3"}, {"consentHash", "h1"}},
                                {{"kind", "PRIVACY"}, {"consentVersion", "1"}, {"consentHash", "h2"}}})}}));
}

TEST_F(AskQuestionRepositoryTest, AnsweringLeavesOutWhatIsEmpty) {
  const QList<qint64> none;
  const QList<qint64> ids{4, 6};
  const Json answered = {{"answerId", 3}, {"status", "ANSWERED"}, {"answersCount", 2}};
  transport->enqueue(ok(answered));
  EXPECT_EQ(run(repository.answerQuestion(none, QString(), 5))->answersCount, 2);
  EXPECT_EQ(body(0), Json::object());
  EXPECT_EQ(transport->requests().last().url.path(), u"/api/v1/questions/5/answers"_s);
  transport->enqueue(ok(answered));
  run(repository.answerQuestion(ids, u"See the photos"_s, 5));
  EXPECT_EQ(body(1), (Json{{"message", "See the photos"}, {"mediaUploadIds", {4, 6}}}));
}

// A press after no reply names the first send; a decided reply, or another text, is a new attempt.
TEST_F(AskQuestionRepositoryTest, QuestionsAndAnswersKeepTheirKeyAcrossRetriesOfOneAttempt) {
  const QList<qint64> none;
  const auto keyOf = [&](qsizetype i) {
    return transport->requests().at(i).headers.value(u"Idempotency-Key"_s).value_or(QString());
  };
  const Json answered = {{"answerId", 3}, {"status", "ANSWERED"}, {"answersCount", 2}};
  transport->enqueue(FakeReply::fail(foundation::HttpErrorKind::receiveTimeout));
  transport->enqueue(ok(answered));
  transport->enqueue(ok(answered));
  EXPECT_THROW(run(repository.answerQuestion(none, u"At ten"_s, 5)), AskQuestionException);
  run(repository.answerQuestion(none, u"At ten"_s, 5));
  run(repository.answerQuestion(none, u"At ten"_s, 5));
  EXPECT_FALSE(keyOf(0).isEmpty());
  EXPECT_EQ(keyOf(1), keyOf(0)) << "the retry of one answer";
  EXPECT_NE(keyOf(2), keyOf(1)) << "a stored answer ends the attempt";

  const Json asked = {{"questionId", 9}, {"membershipStatus", "EXISTING"}, {"status", "OPEN"}};
  transport->enqueue(FakeReply::fail(foundation::HttpErrorKind::connectionError));
  transport->enqueue(FakeReply::fail(foundation::HttpErrorKind::connectionError));
  transport->enqueue(ok(asked));
  EXPECT_THROW(run(repository.submitQuestion({}, u"Parking?"_s, u"grace"_s, std::nullopt)),
               AskQuestionException);
  EXPECT_THROW(run(repository.submitQuestion({}, u"Parking?"_s, u"grace"_s, std::nullopt)),
               AskQuestionException);
  run(repository.submitQuestion({}, u"Where to park?"_s, u"grace"_s, std::nullopt));
  EXPECT_EQ(keyOf(4), keyOf(3)) << "the retry of one question";
  EXPECT_NE(keyOf(5), keyOf(4)) << "another text is another question";
}

TEST_F(AskQuestionRepositoryTest, APageOfQuestions) {
  transport->enqueue(FakeReply::json(200, {{"success", true},
                                           {"data", Json::array({{{"id", 3},
                                                                  {"questionText", "Q"},
                                                                  {"status", "OPEN"},
                                                                  {"createdAt", "2026-02-01T10:00:00Z"},
                                                                  {"workspaceId", 1},
                                                                  {"workspaceSlug", "grace"},
                                                                  {"answers", Json::array()}}})},
                                           {"error", nullptr},
                                           {"meta", {{"requestId", "r"}}},
                                           {"pagination", {{"hasMore", true}, {"cursor", "n"}}}}));
  const MyQuestionsPage page = run(repository.fetchMyQuestions(u"c"_s));
  EXPECT_EQ(transport->requests().last().url.query(), u"cursor=c&size=20"_s);
  ASSERT_EQ(page.items.size(), 1);
  EXPECT_EQ(page.items[0].workspaceSlug, u"grace"_s);
  EXPECT_TRUE(page.hasMore);
  EXPECT_EQ(page.nextCursor, u"n"_s);
}

}  // namespace
}  // namespace halvoren
