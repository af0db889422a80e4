#include "app/features/tasks/data/tasks_exception.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"
#include "foundation/http/http_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

TasksException::TasksException(TasksErrorReason reason, std::optional<QString> message,
                               std::exception_ptr cause, std::optional<QString> code,
                               std::optional<int> statusCode)
    : Error(u"TasksException("_s + halvoren::toString(reason) + u"): "_s + code.value_or(QString()) + u" "_s +
            message.value_or(QString())),
      reason_(reason),
      detail_(std::move(message)),
      cause_(std::move(cause)),
      code_(std::move(code)),
      statusCode_(statusCode) {}

TasksException TasksException::fromHttp(const foundation::HttpException& failure, std::exception_ptr cause) {
  if (!cause) cause = std::make_exception_ptr(failure);
  const std::optional<foundation::HttpResponse>& reply = failure.response();
  if (!reply) {
    return TasksException(TasksErrorReason::unknown, noReplyMessage(unwrapInterceptorFailure(failure)),
                          std::move(cause));
  }
  std::optional<QString> code = extractErrorCode(*reply);
  TasksErrorReason reason = TasksErrorReason::unknown;
  if (reply->statusCode == 401) {
    reason = TasksErrorReason::unauthorized;
  } else if (code == moduleDisabledCode) {
    reason = TasksErrorReason::moduleDisabled;
  }
  return TasksException(reason, extractErrorMessage(*reply), std::move(cause), std::move(code),
                        reply->statusCode);
}

bool TasksException::isNetwork() const {
  if (statusCode_) return *statusCode_ >= 500 || *statusCode_ == 408 || *statusCode_ == 429;
  return cause_ && isNetworkFailure(cause_);
}

void throwAsTasksException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const foundation::HttpException& failure) {
    throw TasksException::fromHttp(failure, error);
  }
}

}  // namespace halvoren
