// AppearanceSettings: the user's appearance choices (theme mode, text size factor, chat background), and how
// they are read from the key-value rows that store them.
//
//   AppearanceSettings s = appearanceFromKvMap(bootKv);     // start-up, before the first frame
//   if (s.themeMode == ThemeMode::dark) …
//   auto bigger = s; bigger.fontScale = 1.2;               // a copy with a field replaced
//
// Immutable values and pure functions; any thread.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class ThemeMode { system, light, dark };

enum class ChatBackgroundKind { defaultWallpaper, solidColor, image };

namespace AppearanceKeys {
inline constexpr char themeMode[] = "settings.theme_mode";
inline constexpr char fontScale[] = "settings.font_scale";
inline constexpr char chatBgKind[] = "settings.chat_bg_kind";
inline constexpr char chatBgColor[] = "settings.chat_bg_color";
inline constexpr char chatBgImage[] = "settings.chat_bg_image";
}  // namespace AppearanceKeys

inline constexpr double kMinFontScale = 0.85;
inline constexpr double kMaxFontScale = 1.3;

struct AppearanceSettings {
  ThemeMode themeMode = ThemeMode::system;
  double fontScale = 1.0;
  ChatBackgroundKind chatBgKind = ChatBackgroundKind::defaultWallpaper;
  std::optional<quint32> chatBgColorArgb;
  std::optional<QString> chatBgImageRef;  // "pattern:" + a pattern id from the settings screen

  bool operator==(const AppearanceSettings&) const = default;
};

// The settings stored in `kv` (key → text); unknown or malformed texts fall back to the defaults.
AppearanceSettings appearanceFromKvMap(const QHash<QString, QString>& kv);

// `scale` clamped to 0.85…1.3; a value that is not a number counts as the default 1.0.
double clampFontScale(double scale);

// The stored text of a font scale: the shortest decimal text that reads back as the same number ("1.1").
QString fontScaleText(double scale);

}  // namespace halvoren
