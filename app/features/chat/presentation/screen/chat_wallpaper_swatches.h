// The solid wallpaper colours the appearance settings offer (one list per theme brightness), which of them
// need an outline around message bubbles, and the colour a chat's floating top bar fades from.
//
//   for (const ChatWallpaperSwatch& s : chatWallpaperSwatches(isDarkTheme(this))) addSwatch(s);
//   bubbles->setOutlined(chatBgNeedsBubbleOutline(settings.chatBgKind, settings.chatBgColorArgb));
//   scrim->setColor(chatWallpaperScrimColor(ChatWallpaperChoice::of(settings), surface, dark));
//
// Constant data and pure functions; any thread.
#pragma once

#include "app/features/chat/presentation/chat_wallpaper_fill.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>

namespace halvoren {

struct ChatWallpaperSwatch {
  QString id;
  quint32 argb = 0;
  bool needsOutline = false;
  bool operator==(const ChatWallpaperSwatch&) const = default;
};

const QList<ChatWallpaperSwatch>& chatWallpaperSwatches(bool dark);

// Whether a reference names a pattern ("pattern:" and an id), and the id after the prefix.
bool isChatPatternRef(const std::optional<QString>& ref);
std::optional<QString> chatPatternIdFromRef(const std::optional<QString>& ref);

// The ARGB values of every swatch of either list that needs an outline.
const QSet<quint32>& outlineSolidArgbs();

// Every wallpaper but a solid colour needs outlined bubbles; a solid colour only when it is an outlined one.
bool chatBgNeedsBubbleOutline(ChatBackgroundKind kind, std::optional<quint32> argb);

// A solid choice's colour; else the pattern's tint over its base (the reference's pattern for an image
// choice, the surface's default when it names none, and for the default wallpaper).
QColor chatWallpaperScrimColor(const ChatWallpaperChoice& choice, ChatWallpaperSurface surface, bool dark);

}  // namespace halvoren
