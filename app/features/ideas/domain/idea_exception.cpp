#include "app/features/ideas/domain/idea_exception.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString reasonName(IdeaErrorReason reason) {
  switch (reason) {
    case IdeaErrorReason::unauthorized:
      return u"unauthorized"_s;
    case IdeaErrorReason::noWorkspace:
      return u"noWorkspace"_s;
    case IdeaErrorReason::notFound:
      return u"notFound"_s;
    case IdeaErrorReason::rateLimited:
      return u"rateLimited"_s;
    case IdeaErrorReason::invalidAttachment:
      return u"invalidAttachment"_s;
    case IdeaErrorReason::validation:
      return u"validation"_s;
    case IdeaErrorReason::votingClosed:
      return u"votingClosed"_s;
    case IdeaErrorReason::unknown:
      break;
  }
  return u"unknown"_s;
}

QString textForm(IdeaErrorReason reason, const std::optional<QString>& message) {
  return u"IdeaException("_s + toString(reason) + u"): "_s + message.value_or(QString());
}

}  // namespace

QString toString(IdeaErrorReason reason) { return u"IdeaErrorReason."_s + reasonName(reason); }

IdeaException::IdeaException(IdeaErrorReason reason, std::optional<QString> message,
                             std::optional<foundation::HttpException> cause)
    : Error(textForm(reason, message)),
      reason_(reason),
      message_(std::move(message)),
      cause_(std::move(cause)) {}

}  // namespace halvoren
