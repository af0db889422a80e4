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

// The claim `name` of a token's payload as an integer: a JSON integer, or a text holding a decimal whole
// number; none for anything else or a malformed token.
std::optional<qint64> integerClaimFromJwt(const std::optional<QString>& token, const char* name);

}  // namespace halvoren
