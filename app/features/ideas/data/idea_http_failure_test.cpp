// The two mappings of a failed exchange of the ideas feature: which reason a status and an error code give
// from the board and from the submissions, that a 401 wins over any code, that a refusal the interceptors
// wrapped is read from inside, and what message and cause the failure carries.
#include "app/features/ideas/data/idea_http_failure.h"

#include "app/core/api/api_test_support.h"
#include "app/core/errors/permission_denied_exception.h"
#include "app/core/errors/rate_limit_exception.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using R = IdeaErrorReason;

class IdeaHttpFailureTest : public testing::ApiClientFixture {
 protected:
  foundation::HttpException refusal(int status, const char* code, const char* message = nullptr) {
    transport->enqueue(errorReply(status, code, message));
    auto failed = failure(request(u"/api/v1/ideas/board/4/vote"_s, u"PUT"_s));
    if (!failed) throw std::runtime_error("the request did not fail");
    return *failed;
  }
};

TEST_F(IdeaHttpFailureTest, StatusAndCodeGiveTheReasonOfEachTable) {
  const struct {
    int status;
    const char* code;
    R board;
    R idea;
  } cases[] = {
      {401, "IDEA.VOTING_CLOSED", R::unauthorized, R::unauthorized},
      {401, nullptr, R::unauthorized, R::unauthorized},
      {404, "IDEA.VOTING_CLOSED", R::votingClosed, R::notFound},
      {409, "IDEA.VOTING_CLOSED", R::votingClosed, R::unknown},
      {500, "IDEA.RATE_LIMIT", R::unknown, R::rateLimited},
      {500, "IDEA.VOTE_RATE_LIMIT", R::rateLimited, R::unknown},
      {429, nullptr, R::rateLimited, R::rateLimited},
      {429, "SOMETHING.ELSE", R::rateLimited, R::rateLimited},
      {400, "USER.NO_WORKSPACE", R::noWorkspace, R::noWorkspace},
      {403, nullptr, R::noWorkspace, R::noWorkspace},
      {404, nullptr, R::notFound, R::notFound},
      {400, "IDEA.NOT_FOUND", R::unknown, R::notFound},
      {400, "IDEA.BOARD_ITEM_NOT_FOUND", R::notFound, R::unknown},
      {400, "IDEA.INVALID_ATTACHMENT", R::unknown, R::invalidAttachment},
      {422, "VALIDATION.FAILED", R::validation, R::validation},
      {500, nullptr, R::unknown, R::unknown},
      {400, "idea.rate_limit", R::unknown, R::unknown},
  };
  for (const auto& c : cases) {
    const foundation::HttpException failed = refusal(c.status, c.code);
    const std::string label = std::to_string(c.status) + " " + (c.code ? c.code : "no code");
    EXPECT_EQ(mapBoardHttpFailure(failed).reason(), c.board) << label;
    EXPECT_EQ(mapIdeaHttpFailure(failed).reason(), c.idea) << label;
  }
}

TEST_F(IdeaHttpFailureTest, CarriesTheServerMessageAndTheFailure) {
  const IdeaException mapped = mapBoardHttpFailure(refusal(404, "IDEA.BOARD_ITEM_NOT_FOUND", "Gone"));
  EXPECT_EQ(mapped.message(), u"Gone"_s);
  ASSERT_TRUE(mapped.cause());
  EXPECT_EQ(mapped.cause()->response()->statusCode, 404);
  EXPECT_EQ(mapBoardHttpFailure(refusal(404, "IDEA.BOARD_ITEM_NOT_FOUND")).message(), std::nullopt);
}

TEST_F(IdeaHttpFailureTest, NoReplyIsUnknownWithoutTheTransportsWords) {
  transport->enqueue(foundation::FakeReply::fail(foundation::HttpErrorKind::connectionError, u"refused"_s));
  const auto failed = failure(request(u"/api/v1/ideas"_s));
  ASSERT_TRUE(failed);
  const IdeaException mapped = mapIdeaHttpFailure(*failed);
  EXPECT_EQ(mapped.reason(), R::unknown);
  EXPECT_EQ(mapped.message(), std::nullopt);
  ASSERT_TRUE(mapped.cause());
  EXPECT_EQ(mapped.cause()->kind(), foundation::HttpErrorKind::connectionError);
}

TEST_F(IdeaHttpFailureTest, ARefusalTheInterceptorsWrappedIsReadFromInside) {
  const foundation::HttpException noWorkspace = refusal(403, "USER.NO_WORKSPACE");
  const foundation::HttpException wrapped403(foundation::HttpErrorKind::badResponse,
                                             noWorkspace.requestOptions(), std::nullopt,
                                             std::make_exception_ptr(PermissionDeniedException(
                                                 u"USER.NO_WORKSPACE"_s, u"Join a church"_s, noWorkspace)));
  const IdeaException a = mapIdeaHttpFailure(wrapped403);
  EXPECT_EQ(a.reason(), R::noWorkspace);
  EXPECT_EQ(a.message(), u"Join a church"_s) << "the wrapper's message stands in for the missing one";

  const foundation::HttpException tooMany = refusal(429, "IDEA.VOTE_RATE_LIMIT", "Slow down");
  const foundation::HttpException wrapped429(
      foundation::HttpErrorKind::badResponse, tooMany.requestOptions(), std::nullopt,
      std::make_exception_ptr(RateLimitException(std::nullopt, u"Later"_s, tooMany)));
  const IdeaException b = mapBoardHttpFailure(wrapped429);
  EXPECT_EQ(b.reason(), R::rateLimited);
  EXPECT_EQ(b.message(), u"Slow down"_s);
}

}  // namespace
}  // namespace halvoren
