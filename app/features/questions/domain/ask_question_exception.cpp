#include "app/features/questions/domain/ask_question_exception.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString reasonName(AskQuestionErrorReason reason) {
  switch (reason) {
    case AskQuestionErrorReason::notPublic:
      return u"notPublic"_s;
    case AskQuestionErrorReason::notEnabled:
      return u"notEnabled"_s;
    case AskQuestionErrorReason::notFound:
      return u"notFound"_s;
    case AskQuestionErrorReason::topicRequired:
      return u"topicRequired"_s;
    case AskQuestionErrorReason::topicNotFound:
      return u"topicNotFound"_s;
    case AskQuestionErrorReason::forbidden:
      return u"forbidden"_s;
    case AskQuestionErrorReason::staleVersion:
      return u"staleVersion"_s;
    case AskQuestionErrorReason::setIncomplete:
      return u"setIncomplete"_s;
    case AskQuestionErrorReason::rateLimitedWorkspace:
      return u"rateLimitedWorkspace"_s;
    case AskQuestionErrorReason::rateLimitedCaller:
      return u"rateLimitedCaller"_s;
    case AskQuestionErrorReason::rateLimitedIp:
      return u"rateLimitedIp"_s;
    case AskQuestionErrorReason::rateLimited:
      return u"rateLimited"_s;
    case AskQuestionErrorReason::unauthorized:
      return u"unauthorized"_s;
    case AskQuestionErrorReason::unknown:
      break;
  }
  return u"unknown"_s;
}

}  // namespace

QString toString(AskQuestionErrorReason reason) { return u"AskQuestionErrorReason."_s + reasonName(reason); }

AskQuestionException::AskQuestionException(AskQuestionErrorReason reason, std::optional<QString> message,
                                           std::optional<foundation::Duration> retryAfter,
                                           std::optional<foundation::HttpException> cause)
    : Error(u"AskQuestionException("_s + halvoren::toString(reason) + u"): "_s + message.value_or(QString())),
      reason_(reason),
      message_(std::move(message)),
      retryAfter_(retryAfter),
      cause_(std::move(cause)) {}

}  // namespace halvoren
