#include "app/core/session/active_workspace_claim.h"

#include "app/core/auth/jwt_user_id.h"

namespace halvoren {

std::optional<qint64> parseWholeNumber(const QString& text) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok, 10);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<qint64> activeWorkspaceClaim(const QString& accessToken) {
  return integerClaimFromJwt(accessToken, "activeWorkspace");
}

}  // namespace halvoren
