// WorkspaceResolutionException: choosing the active workspace failed because the server could not be asked
// or refused; `cause` is the HTTP client's error, which the auth bootstrap reads to tell a dead session from
// a passing failure.
//
//   catch (const WorkspaceResolutionException& e) { e.cause().response(); }
//   e.toString();   // "WorkspaceResolutionException(HttpException [badResponse]: GET /api/v1/workspaces: …)"
//
// Immutable value. Any thread.
#pragma once

#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

namespace halvoren {

class WorkspaceResolutionException final : public Error {
 public:
  explicit WorkspaceResolutionException(foundation::HttpException cause)
      : Error(QStringLiteral("WorkspaceResolutionException(") + cause.toString() + QStringLiteral(")")),
        cause_(std::move(cause)) {}

  const foundation::HttpException& cause() const { return cause_; }
  QString toString() const { return Error::message(); }

 private:
  foundation::HttpException cause_;
};

}  // namespace halvoren
