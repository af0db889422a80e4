#include "app/features/ideas/data/idea_http_failure.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"
#include "app/core/errors/interceptor_failure.h"

#include <span>
#include <utility>

namespace halvoren {

namespace {

struct CodeReason {
  const char16_t* code;
  IdeaErrorReason reason;
};

constexpr CodeReason kIdeaCodes[] = {
    {u"USER.NO_WORKSPACE", IdeaErrorReason::noWorkspace},
    {u"IDEA.NOT_FOUND", IdeaErrorReason::notFound},
    {u"IDEA.RATE_LIMIT", IdeaErrorReason::rateLimited},
    {u"IDEA.INVALID_ATTACHMENT", IdeaErrorReason::invalidAttachment},
    {u"VALIDATION.FAILED", IdeaErrorReason::validation},
};

constexpr CodeReason kBoardCodes[] = {
    {u"USER.NO_WORKSPACE", IdeaErrorReason::noWorkspace},
    {u"IDEA.BOARD_ITEM_NOT_FOUND", IdeaErrorReason::notFound},
    {u"IDEA.VOTE_RATE_LIMIT", IdeaErrorReason::rateLimited},
    {u"IDEA.VOTING_CLOSED", IdeaErrorReason::votingClosed},
    {u"VALIDATION.FAILED", IdeaErrorReason::validation},
};

IdeaException mapWith(const foundation::HttpException& failure, std::span<const CodeReason> codes) {
  // A 429 or 403 the interceptors gave up on arrives wrapped; its reply is inside.
  const InterceptorFailure inner =
      unwrapInterceptorFailure(failure, {.rateLimit = true, .permissionDenied = true});
  if (!inner.failure.response()) {
    return IdeaException(IdeaErrorReason::unknown, noReplyMessage(inner), failure);
  }
  const foundation::HttpResponse& reply = *inner.failure.response();
  std::optional<QString> message = extractErrorMessage(reply);
  if (!message) message = inner.wrapperMessage;
  const int status = reply.statusCode.value_or(0);
  if (status == 401) return IdeaException(IdeaErrorReason::unauthorized, std::move(message), failure);
  if (const std::optional<QString> code = extractErrorCode(reply)) {
    for (const CodeReason& known : codes) {
      if (*code == QStringView(known.code)) return IdeaException(known.reason, std::move(message), failure);
    }
  }
  IdeaErrorReason reason = IdeaErrorReason::unknown;
  if (status == 429)
    reason = IdeaErrorReason::rateLimited;
  else if (status == 404)
    reason = IdeaErrorReason::notFound;
  else if (status == 403)
    reason = IdeaErrorReason::noWorkspace;
  return IdeaException(reason, std::move(message), failure);
}

}  // namespace

IdeaException mapBoardHttpFailure(const foundation::HttpException& failure) {
  return mapWith(failure, kBoardCodes);
}

IdeaException mapIdeaHttpFailure(const foundation::HttpException& failure) {
  return mapWith(failure, kIdeaCodes);
}

}  // namespace halvoren
