// The requests of the idea, idea board and question API classes against the fake transport: paths, the fixed
// page sizes and the optional filters in their order, bodies and their absence, the security every operation
// declares, and replies read into their envelopes or refused as the client's failure of kind unknown.
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_testing.h"
#include "halvoren_api/api/idea_api.h"
#include "halvoren_api/api/idea_board_api.h"
#include "halvoren_api/api/showcase_question_api.h"
#include "halvoren_api/api/workspace_core_api.h"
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

class IdeaQuestionApisTest : public testing::ApiTest {
 protected:
  IdeaApi ideas{client};
  IdeaBoardApi board{client};
  ShowcaseQuestionApi questions{client};
  WorkspaceCoreApi workspaces{client};
};

TEST_F(IdeaQuestionApisTest, BuildsEachRequestAsItsOperationDeclares) {
  struct Case {
    const char* what;
    std::function<std::optional<ApiCall::SecurityList>()> send;
    const char* method;
    const char* url;
    std::optional<QByteArray> body;        // none: no body and no content type
    const char* idempotencyKey = nullptr;  // every create carries its attempt's key; a read or a vote none
  };
  const QString root = u"https://api.example.com/api/v1"_s;
  const Case cases[] = {
      {"first page of my ideas: the fixed size alone",
       [&] { return security(runTask(clock, ideas.listMyIdeas())); }, "GET", "/ideas?size=20", std::nullopt},
      {"next page: the cursor before the size",
       [&] { return security(runTask(clock, ideas.listMyIdeas(u"c 1/2"_s))); }, "GET",
       "/ideas?cursor=c+1%2F2&size=20", std::nullopt},
      {"one idea", [&] { return security(runTask(clock, ideas.getIdea(42))); }, "GET", "/ideas/42",
       std::nullopt},
      {"a submission without attachments leaves the ids out",
       [&] {
         return security(
             runTask(clock, ideas.createIdea(u"i-1"_s, CreateIdeaRequest{CreateIdeaRequestTypeEnum::IDEA,
                                                                         u"Dark mode"_s, u"Please"_s})));
       },
       "POST", "/ideas", QByteArray(R"({"type":"IDEA","title":"Dark mode","description":"Please"})"), "i-1"},
      {"a submission with attachments",
       [&] {
         return security(runTask(
             clock, ideas.createIdea(u"i-2"_s, CreateIdeaRequest{CreateIdeaRequestTypeEnum::BUG, u"Crash"_s,
                                                                 u"On start"_s, QList<qint64>{3, 4}})));
       },
       "POST", "/ideas",
       QByteArray(R"({"type":"BUG","title":"Crash","description":"On start","mediaUploadIds":[3,4]})"),
       "i-2"},
      {"board filters in their order",
       [&] { return security(runTask(clock, board.listBoardItems(u"ALL"_s, u"TOP"_s, u"OPEN"_s))); }, "GET",
       "/ideas/board?scope=ALL&folder=OPEN&sort=TOP&size=20", std::nullopt},
      {"board cursor between sort and size",
       [&] {
         return security(runTask(clock, board.listBoardItems(u"BUG"_s, u"NEW"_s, u"RELEASED"_s, u"c2"_s)));
       },
       "GET", "/ideas/board?scope=BUG&folder=RELEASED&sort=NEW&cursor=c2&size=20", std::nullopt},
      {"board without a folder",
       [&] { return security(runTask(clock, board.listBoardItems(u"IDEA"_s, u"TOP"_s))); }, "GET",
       "/ideas/board?scope=IDEA&sort=TOP&size=20", std::nullopt},
      {"one card", [&] { return security(runTask(clock, board.getBoardItem(15))); }, "GET", "/ideas/board/15",
       std::nullopt},
      {"folder counters", [&] { return security(runTask(clock, board.getBoardCounts())); }, "GET",
       "/ideas/board/counts", std::nullopt},
      {"similar cards for a text, without a type",
       [&] { return security(runTask(clock, board.listSimilarBoardItems(u"dark mode"_s))); }, "GET",
       "/ideas/board/similar?query=dark+mode", std::nullopt},
      {"vote: PUT without a body", [&] { return security(runTask(clock, board.voteBoardItem(15))); }, "PUT",
       "/ideas/board/15/vote", std::nullopt},
      {"unvote: DELETE on the same path", [&] { return security(runTask(clock, board.unvoteBoardItem(15))); },
       "DELETE", "/ideas/board/15/vote", std::nullopt},
      {"first page of my questions",
       [&] { return security(runTask(clock, questions.listMyShowcaseQuestions())); }, "GET",
       "/users/me/questions?size=20", std::nullopt},
      {"next page of my questions",
       [&] { return security(runTask(clock, questions.listMyShowcaseQuestions(u"q2"_s))); }, "GET",
       "/users/me/questions?cursor=q2&size=20", std::nullopt},
      {"one question", [&] { return security(runTask(clock, questions.getMyShowcaseQuestion(42))); }, "GET",
       "/users/me/questions/42", std::nullopt},
      {"an answer with neither text nor media is an empty object",
       [&] {
         return security(
             runTask(clock, questions.answerShowcaseQuestion(42, u"a-1"_s, AnswerQuestionRequest{})));
       },
       "POST", "/questions/42/answers", QByteArray("{}"), "a-1"},
      {"an answer with media",
       [&] {
         return security(
             runTask(clock, questions.answerShowcaseQuestion(
                                42, u"a-2"_s, AnswerQuestionRequest{u"See"_s, QList<qint64>{8}})));
       },
       "POST", "/questions/42/answers", QByteArray(R"({"message":"See","mediaUploadIds":[8]})"), "a-2"},
      {"asking a church: the slug stays one segment",
       [&] {
         return security(runTask(clock, workspaces.askShowcaseQuestion(u"grace/church?x"_s, u"q-1"_s,
                                                                       AskQuestionRequest{u"When?"_s})));
       },
       "POST", "/workspaces/grace%2Fchurch%3Fx/questions", QByteArray(R"({"message":"When?"})"), "q-1"},
  };
  const std::optional protectedList = ApiCall::securityList(ApiCall::Security::apiKeyAndBearer);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    replyEmpty();
    EXPECT_EQ(c.send(), protectedList);
    expectLastRequest(QByteArray(c.method), (root + QString::fromUtf8(c.url)).toUtf8(), c.body);
    const auto& sent = lastRequest();
    EXPECT_EQ(sent.headers.value(u"Idempotency-Key"_s),
              c.idempotencyKey ? std::optional(QString::fromLatin1(c.idempotencyKey)) : std::nullopt);
    EXPECT_FALSE(sent.headers.contains(u"X-Api-Key"_s));
  }
}

TEST_F(IdeaQuestionApisTest, RepliesAreReadIntoTheirEnvelopes) {
  transport->enqueue(FakeReply::json(200, envelope({{"voteCount", 6}, {"votedByMe", true}})));
  const auto voted = runTask(clock, board.voteBoardItem(15));
  ASSERT_TRUE(voted.data);
  EXPECT_EQ(voted.data->data.voteCount, 6);
  EXPECT_TRUE(voted.data->data.votedByMe);
  EXPECT_EQ(voted.statusCode, 200);

  Json page = envelope(Json::array({{{"id", 42},
                                     {"questionText", "When?"},
                                     {"status", "OPEN"},
                                     {"createdAt", "2024-05-01T09:00:00Z"},
                                     {"workspaceId", 3},
                                     {"answers", Json::array()}}}));
  page["pagination"] = {{"hasMore", true}, {"cursor", "q2"}};
  transport->enqueue(FakeReply::json(200, page));
  const auto listed = runTask(clock, questions.listMyShowcaseQuestions());
  ASSERT_TRUE(listed.data);
  ASSERT_EQ(listed.data->data.size(), 1);
  EXPECT_EQ(listed.data->data[0].status, u"OPEN"_s);
  EXPECT_EQ(listed.data->pagination.cursor, std::optional(u"q2"_s));
}

TEST_F(IdeaQuestionApisTest, AnUnreadableReplyFailsAsUnknownAndKeepsTheReply) {
  // An attachment kind outside the upload kinds, in lower case, spoils the whole envelope.
  const Json idea = {
      {"id", 7},
      {"type", "IDEA"},
      {"title", "T"},
      {"description", "D"},
      {"status", "NEW"},
      {"githubIssueUrl", nullptr},
      {"attachments", Json::array({{{"mediaUploadId", 3}, {"kind", "idea_image"}, {"url", "u"}}})},
      {"createdAt", "2024-05-01T09:00:00Z"}};
  const Json body = envelope(idea);
  transport->enqueue(FakeReply::json(200, body));
  auto failure = httpFailure(clock, ideas.getIdea(7));
  EXPECT_EQ(decodeFault(failure), u"IdeaAttachment.kind"_s);
  ASSERT_TRUE(failure && failure->response());
  EXPECT_EQ(*failure->response()->data.json(), body);

  // A membership state outside CREATED and EXISTING spoils the asking reply the same way.
  transport->enqueue(FakeReply::json(
      200, envelope({{"questionId", 5}, {"membershipStatus", "PENDING"}, {"status", "OPEN"}})));
  failure = httpFailure(clock,
                        workspaces.askShowcaseQuestion(u"grace"_s, u"q-2"_s, AskQuestionRequest{u"When?"_s}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::unknown);

  // A refusal is the client's own failure; nothing is decoded.
  transport->enqueue(FakeReply::json(404, {{"error", {{"code", "IDEA.NOT_FOUND"}}}}));
  failure = httpFailure(clock, ideas.getIdea(7));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::badResponse);
}

}  // namespace
}  // namespace halvoren::api
