// Limits on wire JSON: how deep parseJson lets text nest, how large a REST reply is decoded, and wire numbers
// turned into qint64 only within range.
//
// parseJson (json.h) refuses text nested deeper than kMaxJsonDepth and reports a number beyond a double
// ("1e400") as JsonParseError like any other malformed text; ResponseData refuses a JSON reply larger than
// kMaxJsonReplyBytes the same way. Text from outside goes through parseJson, never Json::parse directly.
//
//   if (const auto id = jsonInteger(message.at("id"))) use(*id);   // none for 1e300, 2^64-1 or "7"
//   const auto ref = jsonTruncatedInteger(value);                  // 3.7 → 3; 1e300 → none
//
// Pure functions; any thread.
#pragma once

#include "foundation/json/json.h"

#include <optional>

namespace halvoren::foundation {

// The deepest nesting of arrays and objects parseJson accepts. Copying, comparing, hashing and printing a
// value recurse once per level, so deeper text (20 KB of brackets) would overflow a thread's stack.
inline constexpr int kMaxJsonDepth = 256;

// The largest JSON reply body decoded: a page of thousands of rows is a few MB, and a larger body would be
// expanded into a tree several times its size.
inline constexpr qsizetype kMaxJsonReplyBytes = 32 * 1024 * 1024;

// An integer value (signed, or unsigned up to 2^63-1) as qint64; none for a real, another kind, or an integer
// beyond qint64. Use it wherever a wire number becomes a qint64: `get<qint64>()` converts out of range
// silently.
std::optional<qint64> jsonInteger(const Json& value);
// jsonInteger, and besides a real truncated toward zero when its whole part is within qint64's range.
std::optional<qint64> jsonTruncatedInteger(const Json& value);
// A real truncated toward zero; none when its whole part is beyond qint64 (or it is not a number).
std::optional<qint64> truncatedInteger(double value);

}  // namespace halvoren::foundation
