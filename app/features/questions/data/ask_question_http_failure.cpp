#include "app/features/questions/data/ask_question_http_failure.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"
#include "app/core/errors/interceptor_failure.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

struct CodeReason {
  const char16_t* code;
  AskQuestionErrorReason reason;
};

constexpr CodeReason kCodeReasons[] = {
    {u"WORKSPACE.NOT_PUBLIC", AskQuestionErrorReason::notPublic},
    {u"QUESTIONS.NOT_ENABLED", AskQuestionErrorReason::notEnabled},
    {u"QUESTIONS.NOT_FOUND", AskQuestionErrorReason::notFound},
    {u"QUESTIONS.TOPIC_REQUIRED", AskQuestionErrorReason::topicRequired},
    {u"QUESTIONS.TOPIC_NOT_FOUND", AskQuestionErrorReason::topicNotFound},
    {u"MESSENGER.NOT_PARTICIPANT", AskQuestionErrorReason::forbidden},
    {u"CONSENT.STALE_VERSION", AskQuestionErrorReason::staleVersion},
    {u"CONSENT.SET_INCOMPLETE", AskQuestionErrorReason::setIncomplete},
};

AskQuestionErrorReason rateLimitReason(const std::optional<QString>& kind) {
  if (kind == u"workspace"_s) return AskQuestionErrorReason::rateLimitedWorkspace;
  if (kind == u"caller"_s) return AskQuestionErrorReason::rateLimitedCaller;
  if (kind == u"ip"_s) return AskQuestionErrorReason::rateLimitedIp;
  return AskQuestionErrorReason::rateLimited;
}

}  // namespace

AskQuestionException mapAskQuestionHttpFailure(const foundation::HttpException& error) {
  const InterceptorFailure unwrapped =
      unwrapInterceptorFailure(error, {.rateLimit = true, .permissionDenied = true});
  const foundation::HttpException& failure = unwrapped.failure;
  const std::optional<QString>& fallback = unwrapped.wrapperMessage;
  if (!failure.response()) {
    return AskQuestionException(AskQuestionErrorReason::unknown, noReplyMessage(unwrapped), std::nullopt,
                                failure);
  }
  const foundation::HttpResponse& reply = *failure.response();
  std::optional<QString> message = extractErrorMessage(reply);
  if (!message) message = fallback;
  const std::optional<QString> code = extractErrorCode(reply);
  const int status = reply.statusCode.value_or(0);
  if (status == 401)
    return AskQuestionException(AskQuestionErrorReason::unauthorized, std::move(message), std::nullopt,
                                failure);
  if (status == 429 || code == u"QUESTIONS.RATE_LIMIT"_s) {
    return AskQuestionException(rateLimitReason(extractErrorPayloadKind(reply)), std::move(message),
                                retryAfterOf(failure), failure);
  }
  if (code) {
    for (const CodeReason& known : kCodeReasons) {
      if (*code == QStringView(known.code))
        return AskQuestionException(known.reason, std::move(message), std::nullopt, failure);
    }
  }
  return AskQuestionException(AskQuestionErrorReason::unknown, std::move(message), std::nullopt, failure);
}

}  // namespace halvoren
