// AccountDeletedException: the signed-in account was deleted (403 "AUTH.ACCOUNT_DELETED"); carries when, and
// when it will be erased for good, as far as the reply said.
//
//   auto e = AccountDeletedException::fromResponseData(*response.data.json());
//   e.toString();   // "AccountDeletedException: account deleted at 2024-03-01 12:00:00.000Z"
//
// Immutable value. Any thread.
#pragma once

#include "foundation/async/error.h"
#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <optional>

namespace halvoren {

class AccountDeletedException final : public Error {
 public:
  AccountDeletedException(std::optional<foundation::DateTime> deletedAt,
                          std::optional<foundation::DateTime> hardDeleteAt);

  // Reads "data"."deletedAt" and "data"."hardDeleteAt" of an error envelope; anything unreadable is none.
  // Never throws.
  static AccountDeletedException fromResponseData(const foundation::Json& body);

  const std::optional<foundation::DateTime>& deletedAt() const { return deletedAt_; }
  const std::optional<foundation::DateTime>& hardDeleteAt() const { return hardDeleteAt_; }
  QString toString() const { return Error::message(); }

 private:
  std::optional<foundation::DateTime> deletedAt_;
  std::optional<foundation::DateTime> hardDeleteAt_;
};

}  // namespace halvoren
