// RealtimeTrace: writes realtime connection, subscription and token events as "REALTIME" breadcrumbs.
//
// A line is the event name, then the sanitised channel, " code=" + code and " reason=" + the safe reason,
// each only when given (a blank reason is left out). Free-form reasons are redacted, so no server text or
// secret reaches the breadcrumbs:
//
//   trace->connection(u"conn.disconnected"_s, 3001, u"shutdown"_s);     // "conn.disconnected code=3001
//   reason=shutdown" trace->channel(u"token.denied"_s, u"chat:1"_s, 403, u"attempt 1 of 5"_s);
//   safeReason(u"one two three four five six seven eight nine"_s);     // "<redacted:44ch>"
//
// UI thread only. Shared by pointer from realtimeTraceProvider.
#pragma once

#include "app/core/errors/breadcrumb_buffer.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

// Control characters (U+0000–U+001F, U+007F) become "?"; more than 128 characters are cut to 128 + "...".
QString sanitizeChannel(const QString& channel);
// The trimmed reason when it has at most 64 characters, at most 8 words and only A–Z a–z 0–9, blanks and
// . _ : / # ( ) [ ] -; otherwise "<redacted:" + trimmed length + "ch>".
QString safeReason(const QString& reason);

class RealtimeTrace {
 public:
  explicit RealtimeTrace(std::shared_ptr<BreadcrumbBuffer> breadcrumbs);

  void connection(const QString& event, std::optional<int> code = std::nullopt,
                  const std::optional<QString>& reason = std::nullopt);
  void channel(const QString& event, const QString& channel, std::optional<int> code = std::nullopt,
               const std::optional<QString>& reason = std::nullopt);

  // The breadcrumb text of an event (exposed for tests and callers that print).
  static QString line(const QString& event, const std::optional<QString>& channel, std::optional<int> code,
                      const std::optional<QString>& reason);

 private:
  std::shared_ptr<BreadcrumbBuffer> breadcrumbs_;
};

}  // namespace halvoren
