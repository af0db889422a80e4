#include "app/core/appearance/appearance_settings.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

QString valueOf(const QHash<QString, QString>& kv, const char* key) {
  return kv.value(QString::fromLatin1(key));
}

std::optional<quint32> parseArgb(const QString& text) {
  bool ok = false;
  const qlonglong value = text.toLongLong(&ok);
  // Colours are written as the decimal text of a 32-bit ARGB value; anything else is not a colour.
  if (!ok || value < 0 || value > 0xFFFFFFFFLL) return std::nullopt;
  return static_cast<quint32>(value);
}

}  // namespace

double clampFontScale(double scale) {
  if (std::isnan(scale)) return 1.0;
  return std::clamp(scale, kMinFontScale, kMaxFontScale);
}

QString fontScaleText(double scale) { return QString::number(scale, 'g', QLocale::FloatingPointShortest); }

AppearanceSettings appearanceFromKvMap(const QHash<QString, QString>& kv) {
  AppearanceSettings s;

  const QString kind = valueOf(kv, AppearanceKeys::chatBgKind);
  if (kind == QLatin1String("solid")) {
    s.chatBgKind = ChatBackgroundKind::solidColor;
  } else if (kind == QLatin1String("image")) {
    s.chatBgKind = ChatBackgroundKind::image;
  }

  if (s.chatBgKind == ChatBackgroundKind::solidColor)
    s.chatBgColorArgb = parseArgb(valueOf(kv, AppearanceKeys::chatBgColor));

  const QString mode = valueOf(kv, AppearanceKeys::themeMode);
  if (mode == QLatin1String("light")) {
    s.themeMode = ThemeMode::light;
  } else if (mode == QLatin1String("dark")) {
    s.themeMode = ThemeMode::dark;
  }

  bool ok = false;
  const double scale = valueOf(kv, AppearanceKeys::fontScale).toDouble(&ok);
  s.fontScale = ok ? clampFontScale(scale) : 1.0;

  if (s.chatBgKind == ChatBackgroundKind::image) {
    const auto key = QString::fromLatin1(AppearanceKeys::chatBgImage);
    if (kv.contains(key)) s.chatBgImageRef = kv.value(key);
  }
  return s;
}

}  // namespace halvoren
