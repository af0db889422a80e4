#include "app/features/chat/presentation/screen/chat_wallpaper_swatches.h"

#include "app/core/theme/color_contrast.h"

namespace halvoren {

namespace {

const QString kPatternPrefix = QStringLiteral("pattern:");

}  // namespace

const QList<ChatWallpaperSwatch>& chatWallpaperSwatches(bool dark) {
  static const QList<ChatWallpaperSwatch> light = {
      {QStringLiteral("olive"), 0xFF75A04C, false},    {QStringLiteral("sky"), 0xFF4890BF, false},
      {QStringLiteral("steel"), 0xFF377297, false},    {QStringLiteral("rose"), 0xFFC46582, false},
      {QStringLiteral("sand"), 0xFFCEAF9E, false},     {QStringLiteral("mint"), 0xFF89C89F, false},
      {QStringLiteral("plainGray"), 0xFFF2F2F7, true},
  };
  static const QList<ChatWallpaperSwatch> darkList = {
      {QStringLiteral("pureBlack"), 0xFF000000, false},   {QStringLiteral("deepTeal"), 0xFF0F2430, false},
      {QStringLiteral("forestNight"), 0xFF10241A, false}, {QStringLiteral("midnight"), 0xFF0B1726, false},
      {QStringLiteral("graphite"), 0xFF1C1C1E, true},
  };
  return dark ? darkList : light;
}

bool isChatPatternRef(const std::optional<QString>& ref) { return ref && ref->startsWith(kPatternPrefix); }

std::optional<QString> chatPatternIdFromRef(const std::optional<QString>& ref) {
  if (!isChatPatternRef(ref)) return std::nullopt;
  return ref->mid(kPatternPrefix.size());
}

const QSet<quint32>& outlineSolidArgbs() {
  static const QSet<quint32> argbs = [] {
    QSet<quint32> all;
    for (bool dark : {false, true}) {
      for (const ChatWallpaperSwatch& s : chatWallpaperSwatches(dark)) {
        if (s.needsOutline) all.insert(s.argb);
      }
    }
    return all;
  }();
  return argbs;
}

bool chatBgNeedsBubbleOutline(ChatBackgroundKind kind, std::optional<quint32> argb) {
  if (kind != ChatBackgroundKind::solidColor) return true;
  return argb && outlineSolidArgbs().contains(*argb);
}

QColor chatWallpaperScrimColor(const ChatWallpaperChoice& choice, ChatWallpaperSurface surface, bool dark) {
  if (choice.kind == ChatBackgroundKind::solidColor && choice.colorArgb)
    return QColor::fromRgba(*choice.colorArgb);
  const ChatWallpaperPattern* pattern =
      choice.kind == ChatBackgroundKind::image ? ChatWallpaperPatterns::byRef(choice.imageRef) : nullptr;
  if (!pattern) pattern = &ChatWallpaperPatterns::defaultFor(surface);
  const ChatPatternPalette& palette = pattern->palette(dark);
  return compositeOver(palette.tint, palette.base);
}

}  // namespace halvoren
