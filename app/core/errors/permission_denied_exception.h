// PermissionDeniedException: a 403 refusal for lack of rights (not a switched-off module); carried as the
// inner error of the HttpException the API client rejects with.
//
//   PermissionDeniedException e(u"GROUP.NOT_ADMIN"_s, u"Only admins"_s, sanitizeHttpError(error));
//   e.toString();   // "PermissionDeniedException: Only admins"
//
// Immutable value. Any thread.
#pragma once

#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <optional>

namespace halvoren {

class PermissionDeniedException final : public Error {
 public:
  PermissionDeniedException(std::optional<QString> code, std::optional<QString> message,
                            foundation::HttpException cause);

  const std::optional<QString>& code() const { return code_; }
  // The server's own message; hides Error::message(), which holds toString().
  const std::optional<QString>& message() const { return serverMessage_; }
  const foundation::HttpException& cause() const { return cause_; }
  QString toString() const { return Error::message(); }

 private:
  std::optional<QString> code_;
  std::optional<QString> serverMessage_;
  foundation::HttpException cause_;
};

}  // namespace halvoren
