// activeWorkspaceClaim: the workspace an access token was issued for, read from its "activeWorkspace" claim.
//
// Only the payload is decoded; the signature and expiry are the server's business. Anything malformed (not
// three dot-separated parts, not base64url, not UTF-8 JSON, no integer claim) gives none.
//
//   std::optional<qint64> claim = activeWorkspaceClaim(tokens->accessToken);   // 7 or "7" -> 7
//
// A pure function; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

std::optional<qint64> activeWorkspaceClaim(const QString& accessToken);

// A decimal whole number with an optional sign ("12", "-3"); none for anything else.
std::optional<qint64> parseWholeNumber(const QString& text);

}  // namespace halvoren
