// ProcessNotificationsException: the one failure of the process-notification calls: the server's error code
// and message when a reply came, or the HTTP client's own message when none did, and the client's error.
//
//   catch (const ProcessNotificationsException& e) { if (e.code() == u"WORKFLOW.PROCESS_NOT_FOUND") … }
//
// Value type; any thread.
#pragma once

#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <exception>
#include <optional>

namespace halvoren {

class ProcessNotificationsException : public Error {
 public:
  ProcessNotificationsException(std::optional<QString> code, std::optional<QString> message,
                                std::exception_ptr cause = nullptr);

  static ProcessNotificationsException fromHttp(const foundation::HttpException& failure);

  const std::optional<QString>& code() const { return code_; }
  const std::optional<QString>& serverMessage() const { return message_; }
  std::exception_ptr cause() const { return cause_; }

  // "ProcessNotificationsException(<code or null>): <message or nothing>".
  QString toString() const;

 private:
  std::optional<QString> code_;
  std::optional<QString> message_;
  std::exception_ptr cause_;
};

}  // namespace halvoren
