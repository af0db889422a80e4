// parseWholeSeconds: reads a header such as "retry-after" as a whole number of seconds — decimal digits with
// an optional sign, white space around it ignored. Each caller applies its own bounds and default.
//
//   parseWholeSeconds(reply.headers.value(u"retry-after"_s));   // " 45 " → 45; "Wed, 21 Oct" → none
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

std::optional<qint64> parseWholeSeconds(const std::optional<QString>& text);

}  // namespace halvoren
