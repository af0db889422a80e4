#include "app/core/api/session_action.h"

#include "foundation/async/debug_print.h"
#include "foundation/di/provider_errors.h"

namespace halvoren {

QCoro::Task<> runSessionAction(std::function<QCoro::Task<>()> action) {
  if (!action) co_return;
  std::exception_ptr escaped;
  try {
    co_await action();
  } catch (const foundation::ProviderNotImplementedError&) {
    escaped = std::current_exception();
  } catch (...) {
    // The request still fails as it should; the session end is retried by the next such reply.
    foundation::debugPrint(QStringLiteral("[HTTP] session-ending action failed"));
  }
  if (escaped) std::rethrow_exception(escaped);
}

}  // namespace halvoren
