// Reading a Centrifugo protocol frame: the largest message the client takes, and the fields of a message
// (text, integer, flag and seconds), each with a fallback for a field that is absent or of another kind.
// Numbers are range-checked before they are converted, so a hostile frame ({"id":1e300}, {"ttl":1e300})
// gives the fallback or the longest delay, never an overflow.
//
//   const qint64 id = centrifugoInteger(message, "id");                 // 0 when absent or out of range
//   const int code = centrifugoCode(*error, "code");                     // 0 when beyond an int
//   const qint64 ttl = centrifugoSeconds(result, "ttl");                 // at most kLongestDelay
//
// Pure functions; any thread.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QString>

namespace halvoren::foundation {

// The largest message the server may send: publications carry chat messages and small events, so a bigger
// one is hostile or broken; the socket closes ("message too big") before buffering it and the client
// reconnects.
inline constexpr quint64 kMaxCentrifugoMessageBytes = 4 * 1024 * 1024;

QString centrifugoText(const Json& object, const char* key);
// A number, a real truncated toward zero; `fallback` when absent, not a number or beyond qint64.
qint64 centrifugoInteger(const Json& object, const char* key, qint64 fallback = 0);
// A code or status: centrifugoInteger limited to an int's range (0 beyond it).
int centrifugoCode(const Json& object, const char* key);
bool centrifugoFlag(const Json& object, const char* key);
// A number of seconds (ping interval, token ttl), the fraction dropped and limited to ±kLongestDelay (see
// durationFromSeconds), so that it converts to any finer unit safely; zero when absent.
qint64 centrifugoSeconds(const Json& object, const char* key);

}  // namespace halvoren::foundation
