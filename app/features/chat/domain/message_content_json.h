// The lenient readers of a message's free-form body object: a value of an unexpected JSON type reads as the
// empty text, 0, false, an empty list or absent instead of failing, and a bad list element is skipped.
//
//   const Json* body = ...;                                  // null when the message has no body object
//   QString name = bodyText(body, "fileName");               // "" unless a text
//   qint64 ms = bodyInt(body, "durationMs");                 // 1200 from 1200, 1200.9 or "1200"
//   QList<qint64> ids = bodyIntList(body, "myVotes");        // negative and unreadable elements skipped
//
// Used by the content reader and the system message metadata. Pure functions; any thread.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// The value under `key`, or null when `body` is null, not an object or has no such key.
const foundation::Json* bodyValue(const foundation::Json* body, const char* key);

QString bodyText(const foundation::Json* body, const char* key);
// The text trimmed; absent when not a text or blank.
std::optional<QString> bodyTrimmedText(const foundation::Json* body, const char* key);
std::optional<qint64> bodyOptionalInt(const foundation::Json* body, const char* key);
qint64 bodyInt(const foundation::Json* body, const char* key);
// A boolean as is; a text is true when it equals "true" in any case; anything else is false.
bool bodyBool(const foundation::Json* body, const char* key);
// Each element read as an optional integer; absent and negative ones skipped; values above `cap` become
// `cap`.
QList<qint64> bodyIntList(const foundation::Json* body, const char* key,
                          std::optional<qint64> cap = std::nullopt);

}  // namespace halvoren
