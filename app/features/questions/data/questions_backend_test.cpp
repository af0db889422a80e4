// ctest-label: realtime (loopback sockets and servers, on real time)
// The questions repository against the local test backend: asking a church (with and without a topic, a
// church that takes none, too often), the question arriving in the ministers' chat, a minister answering and
// the asker hearing of it on their user channel and reading the answer; who may answer.
#include "app/features/questions/data/ask_question_repository.h"
#include "app/features/questions/domain/ask_question_exception.h"

#include "foundation/async/fake_clock.h"
#include "halvoren_api/api/showcase_question_api.h"
#include "halvoren_api/api/workspace_core_api.h"
#include "halvoren_api/model/questions_models.h"
#include "tests/support/backend/questions_routes.h"
#include "tests/support/realtime_listener_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoren {
namespace {

using foundation::Json;
using foundation::testing::runTask;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr qint64 kJohnId = 103;  // owner of Grace Church's questions chat

template <typename T>
AskQuestionException failureOf(QCoro::Task<T> task) {
  try {
    runTask(std::move(task));
  } catch (const AskQuestionException& e) {
    return e;
  }
  ADD_FAILURE() << "no AskQuestionException";
  return AskQuestionException(AskQuestionErrorReason::unknown, std::nullopt);
}

class QuestionsBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    asker_ = testing::signInToBackend(backend_, realClock_, testing::TestBackend::demoPhone());
    minister_ = testing::signInToBackend(backend_, realClock_, u"+79990000003"_s);
  }
  static std::shared_ptr<AskQuestionRepository> repositoryOf(const testing::BackendSession& session) {
    return std::make_shared<AskQuestionRepository>(
        std::make_shared<api::WorkspaceCoreApi>(session.client),
        std::make_shared<api::ShowcaseQuestionApi>(session.client));
  }

  foundation::FakeClock clock_{foundation::DateTime::utc(2030, 6, 15, 9)};
  foundation::SystemClock realClock_;
  testing::TestBackend backend_{clock_};
  testing::BackendSession asker_;
  testing::BackendSession minister_;
};

TEST_F(QuestionsBackendTest, AskedAnsweredAndHeardOf) {
  auto asking = repositoryOf(asker_);
  auto answering = repositoryOf(minister_);
  const QList<ConsentChoice> noConsents;
  const QList<qint64> noMedia;

  const MyQuestionsPage seeded = runTask(asking->fetchMyQuestions());
  ASSERT_EQ(seeded.items.size(), 15) << "the demo user's questions to every church";
  const auto seededQuestion = [&](qint64 id) {
    const auto found = std::find_if(seeded.items.begin(), seeded.items.end(),
                                    [id](const MyQuestion& q) { return q.id == id; });
    return found == seeded.items.end() ? MyQuestion() : *found;
  };
  EXPECT_EQ(seededQuestion(4).workspaceSlug, u"riverside"_s);
  const MyQuestion faith = seededQuestion(1);
  EXPECT_EQ(faith.topicTitle, u"Faith / Вера"_s);
  ASSERT_EQ(faith.answers.size(), 1);
  EXPECT_EQ(faith.answers[0].ministerDisplayName, u"John Carter"_s);
  ASSERT_EQ(faith.answers[0].mediaAttachments().size(), 2) << "a picture and a video";
  ASSERT_EQ(faith.answers[0].rowAttachments().size(), 1) << "a PDF";
  EXPECT_TRUE(faith.answers[0].mediaAttachments()[0].hasThumbnail);
  EXPECT_EQ(faith.answers[0].rowAttachments()[0].contentType, u"application/pdf"_s);
  const qint64 pdf = faith.answers[0].rowAttachments()[0].mediaUploadId;
  auto file =
      asker_.client->compose(u"GET"_s, u"/api/v1/media/question/"_s + QString::number(pdf) + u"/original"_s);
  EXPECT_TRUE(runTask(asker_.client->fetch(file)).statusCode == 200) << "the asker reads the answer's file";

  const api::AskQuestionResponse asked =
      runTask(asking->submitQuestion(noConsents, u"Where do I park?"_s, u"grace-church"_s, 4)).value();
  EXPECT_EQ(asked.membershipStatus, api::ContactLeaderMembershipState::EXISTING);
  EXPECT_EQ(asked.status, u"OPEN"_s);

  const qint64 chatId = backend_.questions().channels.value(testing::TestBackend::demoWorkspaceId);
  const std::optional<Json> messages = backend_.inspect(u"messages "_s + QString::number(chatId));
  ASSERT_TRUE(messages && messages->is_array() && !messages->empty());
  const Json& last = messages->back();
  EXPECT_EQ(last["type"], "QUESTION");
  EXPECT_EQ(last["question"]["questionId"], asked.questionId);
  EXPECT_EQ(last["question"]["author"]["id"], testing::TestBackend::demoUserId);

  testing::Listener listener(asker_.client, backend_.realtime().url(),
                             {u"user:"_s + QString::number(testing::TestBackend::demoUserId)});
  EXPECT_EQ(failureOf(asking->answerQuestion(noMedia, u"Myself"_s, asked.questionId)).reason(),
            AskQuestionErrorReason::forbidden);
  const api::AnswerQuestionResponse answered =
      runTask(answering->answerQuestion(noMedia, u"Behind the hall"_s, asked.questionId)).value();
  EXPECT_EQ(answered.status, u"ANSWERED"_s);
  EXPECT_EQ(answered.answersCount, 1);
  const Json event =
      listener.waitFor(u"user:"_s + QString::number(testing::TestBackend::demoUserId), "question.answered");
  EXPECT_EQ(event["questionId"], asked.questionId);

  const MyQuestion read = runTask(asking->fetchMyQuestion(asked.questionId));
  EXPECT_EQ(read.status, u"ANSWERED"_s);
  ASSERT_EQ(read.answers.size(), 1);
  EXPECT_EQ(read.answers[0].answerText, u"Behind the hall"_s);
  EXPECT_EQ(read.answers[0].ministerDisplayName, u"John Carter"_s);
  EXPECT_EQ(failureOf(answering->fetchMyQuestion(asked.questionId)).reason(),
            AskQuestionErrorReason::notFound)
      << "only the asker reads it as theirs";
  EXPECT_EQ(backend_.inspect(u"messages "_s + QString::number(chatId))->back()["question"]["status"],
            "ANSWERED");
}

TEST_F(QuestionsBackendTest, RefusalsOfAsking) {
  auto asking = repositoryOf(asker_);
  const QList<ConsentChoice> none;
  EXPECT_EQ(failureOf(asking->submitQuestion(none, u"Hello"_s, u"grace-church"_s, std::nullopt)).reason(),
            AskQuestionErrorReason::topicRequired);
  EXPECT_EQ(failureOf(asking->submitQuestion(none, u"Hello"_s, u"grace-church"_s, 99)).reason(),
            AskQuestionErrorReason::topicNotFound);
  EXPECT_EQ(failureOf(asking->submitQuestion(none, u"Hello"_s, u"riverside"_s, std::nullopt)).reason(),
            AskQuestionErrorReason::notEnabled);
  for (int i = 0; i < testing::QuestionsRoutes::questionsPerWindow; ++i)
    runTask(asking->submitQuestion(none, u"Question "_s + QString::number(i), u"grace-church"_s, 1));
  const AskQuestionException limited =
      failureOf(asking->submitQuestion(none, u"More"_s, u"grace-church"_s, 1));
  EXPECT_EQ(limited.reason(), AskQuestionErrorReason::rateLimitedCaller);
  ASSERT_TRUE(limited.retryAfter());
  EXPECT_GT(*limited.retryAfter(), 0s);
  EXPECT_LE(*limited.retryAfter(), std::chrono::duration_cast<foundation::Duration>(600s));
}

}  // namespace
}  // namespace halvoren
