// TasksException: the one failure type of the tasks logic. The REST adapters turn every failure of the HTTP
// client into one; a reply that lacks its payload is one with a fixed message.
//
//   try {
//     co_return co_await api->getTask(id);
//   } catch (const TasksException& e) {
//     if (e.isNetwork()) …                      // no answer, or 408 / 429 / 5xx: try again later
//     else if (e.code() == u"TASKS.CONFLICT"_s) …
//   }
//
// reason(): 401 is `unauthorized`, the code "TASKS.MODULE_DISABLED" is `moduleDisabled`, anything else
// `unknown`. message() is the reply's error message, the HTTP client's own message when no reply arrived, or
// the fixed text. toString(): "TasksException(TasksErrorReason.<reason>): <code> <message>". A value type;
// any thread.
#pragma once

#include "app/core/offline/sync_failure.h"
#include "app/features/tasks/data/tasks_error_reason.h"
#include "foundation/async/error.h"

#include <QtCore/QString>

#include <exception>
#include <optional>

namespace halvoren::foundation {
class HttpException;
}

namespace halvoren {

class TasksException : public Error, public SyncFailure {
 public:
  static inline const QString moduleDisabledCode = QStringLiteral("TASKS.MODULE_DISABLED");
  static inline const QString emptyTasksEnvelope = QStringLiteral("Empty envelope from the tasks API");
  static inline const QString emptySyncEnvelope = QStringLiteral("Empty envelope from GET /tasks/sync");

  TasksException(TasksErrorReason reason, std::optional<QString> message, std::exception_ptr cause = nullptr,
                 std::optional<QString> code = std::nullopt, std::optional<int> statusCode = std::nullopt);

  // The failure of a request, with or without a reply.
  static TasksException fromHttp(const foundation::HttpException& failure, std::exception_ptr cause);
  // A reply without the payload the call needs: reason unknown, only the message.
  static TasksException emptyEnvelope(QString message) {
    return TasksException(TasksErrorReason::unknown, std::move(message));
  }

  TasksErrorReason reason() const { return reason_; }
  // Hides Error::message(), which holds the text form.
  const std::optional<QString>& message() const { return detail_; }
  const std::exception_ptr& cause() const { return cause_; }
  const std::optional<QString>& code() const { return code_; }
  const std::optional<int>& statusCode() const { return statusCode_; }

  // With a status: 408, 429 or 500 and above. Without: the shared classifier calls the cause a network
  // failure.
  bool isNetwork() const override;

  QString toString() const { return Error::message(); }

 private:
  TasksErrorReason reason_;
  std::optional<QString> detail_;
  std::exception_ptr cause_;
  std::optional<QString> code_;
  std::optional<int> statusCode_;
};

// Rethrows `error` as a TasksException when it is the HTTP client's exception, unchanged otherwise.
[[noreturn]] void throwAsTasksException(std::exception_ptr error);

}  // namespace halvoren
