// The local keys that address tasks and checklist items everywhere in the tasks logic: "l:" and a UUID v4 for
// an object created on this device that the server does not know yet, "s:" and the decimal server id once it
// does. Parent references, queued operations and routes carry the same keys.
//
//   QString key = newLocalTaskKey();              // "l:3f0c…"
//   serverTaskKey(42);                            // "s:42"
//   serverIdOfKey(u"s:42");                       // 42; none for "l:…" and for "s:abc"
//
// Pure functions; any thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <optional>

namespace halvoren {

// "l:" followed by a new random UUID v4 in its 36-character lower-case form.
QString newLocalTaskKey();
QString serverTaskKey(qint64 serverId);
// The integer after "s:", or none when the key has another prefix or the rest is not a decimal integer.
std::optional<qint64> serverIdOfKey(QStringView key);

}  // namespace halvoren
