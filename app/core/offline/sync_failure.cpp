#include "app/core/offline/sync_failure.h"

#include "app/core/errors/classify_error.h"

#include <variant>

namespace halvoren {

bool isNetworkFailure(const std::exception_ptr& failure) {
  if (!failure) return false;
  try {
    std::rethrow_exception(failure);
  } catch (const SyncFailure& known) {
    return known.isNetwork();
  } catch (...) {
    return std::holds_alternative<NetworkUiError>(classifyError(failure));
  }
}

}  // namespace halvoren
