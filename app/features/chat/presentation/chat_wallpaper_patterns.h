// ChatWallpaperPatterns: the five built-in wallpaper patterns ("dots", "diagonal", "glow", "doodle",
// "rings"), each with a light and a dark palette, and how a stored wallpaper reference ("pattern:glow") names
// one.
//
//   const ChatWallpaperPattern* p = ChatWallpaperPatterns::byRef(settings.chatBgImageRef);  // null: unknown
//   const auto& fallback = ChatWallpaperPatterns::defaultFor(ChatWallpaperSurface::channel);  // rings
//   const ChatPatternPalette& colours = p->palette(isDarkTheme(view));
//
// Constant data; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>

namespace halvoren {

// Where a wallpaper is shown: conversations default to the doodle pattern, channels to the rings.
enum class ChatWallpaperSurface { conversation, channel };

enum class ChatPatternStyle { dots, diagonal, glow, doodle, rings };

struct ChatPatternPalette {
  QColor base;                      // the background
  QColor ink;                       // the motif
  std::optional<QColor> accentInk;  // a second motif colour (rings' outlines only)
  QColor tint;                      // laid over base and motif
  bool operator==(const ChatPatternPalette&) const = default;
};

struct ChatWallpaperPattern {
  QString id;
  ChatPatternStyle style;
  ChatPatternPalette light;
  ChatPatternPalette dark;

  const ChatPatternPalette& palette(bool dark) const { return dark ? this->dark : light; }
  bool operator==(const ChatWallpaperPattern&) const = default;
};

class ChatWallpaperPatterns {
 public:
  static const QList<ChatWallpaperPattern>& all();
  // The pattern whose id follows "pattern:" in `ref`; null without a reference, without the prefix or for an
  // id outside the catalogue.
  static const ChatWallpaperPattern* byRef(const std::optional<QString>& ref);
  static const ChatWallpaperPattern& defaultFor(ChatWallpaperSurface surface);
};

}  // namespace halvoren
