#include "app/core/realtime/realtime_health.h"

namespace halvoren {

namespace {
// The date, a blank and the time with milliseconds, "Z" for UTC: "2026-01-01 10:00:00.000".
QString instantText(const foundation::DateTime& t) {
  QString text = t.toIso8601String();
  if (text.size() > 10 && text.at(10) == QLatin1Char('T')) text[10] = QLatin1Char(' ');
  return text;
}
}  // namespace

QString toString(const RealtimeHealth& health) {
  if (const auto* degraded = std::get_if<RealtimeDegraded>(&health)) {
    return QStringLiteral("RealtimeDegraded(") + instantText(degraded->since) + QLatin1Char(')');
  }
  if (const auto* down = std::get_if<RealtimeDown>(&health)) {
    return QStringLiteral("RealtimeDown(") + instantText(down->since) + QLatin1Char(')');
  }
  return QStringLiteral("RealtimeHealthy()");
}

}  // namespace halvoren
