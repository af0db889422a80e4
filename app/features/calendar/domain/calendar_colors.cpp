#include "app/features/calendar/domain/calendar_colors.h"

#include <cstdlib>

namespace halvoren {

namespace {

bool allHex(QStringView digits) {
  for (const QChar c : digits) {
    const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (!hex) return false;
  }
  return true;
}

}  // namespace

std::optional<QColor> parseCalendarHexColor(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (!trimmed.startsWith(u'#')) return std::nullopt;
  const QStringView digits = QStringView(trimmed).mid(1);
  if ((digits.size() != 6 && digits.size() != 8) || !allHex(digits)) return std::nullopt;
  const uint value = digits.toUInt(nullptr, 16);
  if (digits.size() == 6) return QColor::fromRgb(0xFF000000u | value);
  return QColor::fromRgba(value);
}

QColor fallbackCalendarColor(qint64 id) {
  const qint64 index = (id < 0 ? -id : id) % qint64(kCalendarFallbackPalette.size());
  return QColor::fromRgba(kCalendarFallbackPalette[size_t(index)]);
}

QColor resolveCalendarColor(const std::optional<QString>& baseColor, qint64 id,
                            const std::optional<QString>& colorOverride) {
  if (std::optional<QColor> own = parseCalendarHexColor(colorOverride)) return *own;
  if (std::optional<QColor> base = parseCalendarHexColor(baseColor)) return *base;
  return fallbackCalendarColor(id);
}

}  // namespace halvoren
