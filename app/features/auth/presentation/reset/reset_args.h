// The route arguments of the password reset screens: ResetWaitArgs for "/auth/password-reset/wait" and
// ResetConfirmArgs for "/auth/password-reset/confirm". They travel as std::shared_ptr<const T> extras.
//
//   router->push(u"/auth/password-reset/wait"_s,
//                std::make_shared<const ResetWaitArgs>(ResetWaitArgs{phone, reply.resetToken,
//                reply.executeAfter}));
//
// Immutable values compared by value; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ResetWaitArgs {
  QString phoneE164;
  QString resetToken;
  // When the SMS code may be asked for; none means at once.
  std::optional<foundation::DateTime> executeAfter;
  bool operator==(const ResetWaitArgs&) const = default;
};

struct ResetConfirmArgs {
  QString phoneE164;
  QString resetToken;
  bool operator==(const ResetConfirmArgs&) const = default;
};

}  // namespace halvoren
