#include "app/features/chat/data/chat_exception.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"
#include "foundation/http/http_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

ChatException::ChatException(ChatErrorReason reason, std::optional<QString> message, std::exception_ptr cause)
    : Error(u"ChatException("_s + halvoren::toString(reason) + u"): "_s + message.value_or(QString())),
      reason_(reason),
      detail_(std::move(message)),
      cause_(std::move(cause)) {}

ChatException ChatException::fromHttp(const foundation::HttpException& failure, std::exception_ptr cause) {
  if (!cause) cause = std::make_exception_ptr(failure);
  const std::optional<foundation::HttpResponse>& reply = failure.response();
  if (!reply) {
    return ChatException(ChatErrorReason::unknown, noReplyMessage(unwrapInterceptorFailure(failure)),
                         std::move(cause));
  }
  ChatException mapped(chatErrorReasonFor(reply->statusCode.value_or(0), extractErrorCode(*reply)),
                       extractErrorMessage(*reply), std::move(cause));
  mapped.answered_ = reply->statusCode.has_value();
  return mapped;
}

ChatException ChatException::emptyResponse(QString message) {
  return ChatException(ChatErrorReason::unknown, std::move(message));
}

bool ChatException::isNetwork() const {
  if (!cause_ || answered_) return false;
  return isNetworkFailure(cause_);
}

void throwAsChatException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const foundation::HttpException& failure) {
    throw ChatException::fromHttp(failure, error);
  }
}

}  // namespace halvoren
