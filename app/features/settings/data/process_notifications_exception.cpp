#include "app/features/settings/data/process_notifications_exception.h"

#include "app/core/errors/envelope_readers.h"

namespace halvoren {

namespace {

QString describe(const std::optional<QString>& code, const std::optional<QString>& message) {
  return QStringLiteral("ProcessNotificationsException(") + code.value_or(QStringLiteral("null")) +
         QStringLiteral("): ") + message.value_or(QString());
}

}  // namespace

ProcessNotificationsException::ProcessNotificationsException(std::optional<QString> code,
                                                             std::optional<QString> message,
                                                             std::exception_ptr cause)
    : Error(describe(code, message)), code_(std::move(code)), message_(std::move(message)), cause_(cause) {}

ProcessNotificationsException ProcessNotificationsException::fromHttp(
    const foundation::HttpException& failure) {
  auto cause = std::make_exception_ptr(failure);
  if (failure.response())
    return ProcessNotificationsException(extractErrorCode(*failure.response()),
                                         extractErrorMessage(*failure.response()), cause);
  return ProcessNotificationsException(std::nullopt, failure.message(), cause);
}

QString ProcessNotificationsException::toString() const { return describe(code_, message_); }

}  // namespace halvoren
