#include "app/core/errors/whole_seconds.h"

namespace halvoren {

std::optional<qint64> parseWholeSeconds(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  qsizetype start = 0;
  if (!trimmed.isEmpty() && (trimmed[0] == u'+' || trimmed[0] == u'-')) start = 1;
  if (start == trimmed.size()) return std::nullopt;
  for (qsizetype i = start; i < trimmed.size(); ++i) {
    if (trimmed[i] < u'0' || trimmed[i] > u'9') return std::nullopt;
  }
  bool ok = false;
  const qint64 value = trimmed.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace halvoren
