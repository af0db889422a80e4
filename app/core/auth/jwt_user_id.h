// decodeUserIdFromJwt: the signed-in user's id, read from the "sub" claim of an access token.
//
// The signature and the other claims are not checked: the id only picks local data, and the server judges
// the token. Every malformed input gives none; nothing throws.
//
//   std::optional<qint64> me = decodeUserIdFromJwt(tokens->accessToken);   // "sub": 42 or "42" -> 42
//
// A pure function; any thread.
#pragma once
#include <QtCore/QString>
#include <optional>

namespace halvoren {

std::optional<qint64> decodeUserIdFromJwt(const std::optional<QString>& token);

}  // namespace halvoren
