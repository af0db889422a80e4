// PasswordStatus: whether the user has a cloud password and when it was last set, as the security screen
// and the security row of the settings list show it.
//
//   PasswordStatus status = co_await repository->status();
//   if (!status.enabled) offerToCreateOne();
//
// A value; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <optional>

namespace halvoren {

struct PasswordStatus {
  bool enabled = false;
  std::optional<foundation::DateTime> updatedAt;
  bool operator==(const PasswordStatus&) const = default;
};

}  // namespace halvoren
