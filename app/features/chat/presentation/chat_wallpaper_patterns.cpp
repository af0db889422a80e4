#include "app/features/chat/presentation/chat_wallpaper_patterns.h"

namespace halvoren {

namespace {

constexpr QRgb kLightPatternTint = 0x1A000000;
constexpr QRgb kDarkPatternTint = 0x66000000;

QColor patternColor(QRgb value) { return QColor::fromRgba(value); }

ChatWallpaperPattern catalogueEntry(const char* id, ChatPatternStyle style, QRgb lightBase, QRgb lightInk,
                                    QRgb darkBase, QRgb darkInk) {
  return {QString::fromLatin1(id),
          style,
          {patternColor(lightBase), patternColor(lightInk), std::nullopt, patternColor(kLightPatternTint)},
          {patternColor(darkBase), patternColor(darkInk), std::nullopt, patternColor(kDarkPatternTint)}};
}

QList<ChatWallpaperPattern> makeCatalogue() {
  QList<ChatWallpaperPattern> patterns{
      catalogueEntry("dots", ChatPatternStyle::dots, 0xFF6E9E7E, 0x1FFFFFFF, 0xFF14201B, 0x17FFFFFF),
      catalogueEntry("diagonal", ChatPatternStyle::diagonal, 0xFF6C8CA8, 0x1AFFFFFF, 0xFF0F1C28, 0x14FFFFFF),
      catalogueEntry("glow", ChatPatternStyle::glow, 0xFFB99A86, 0x26FFFFFF, 0xFF161C29, 0x1FFFFFFF),
      catalogueEntry("doodle", ChatPatternStyle::doodle, 0xFFADA3C8, 0x26FFFFFF, 0xFF17151F, 0x17FFFFFF),
      catalogueEntry("rings", ChatPatternStyle::rings, 0xFF9A93BE, 0x0FFFFFFF, 0xFF12172B, 0x0AFFFFFF),
  };
  patterns.last().light.accentInk = patternColor(0x24FFFFFF);
  patterns.last().dark.accentInk = patternColor(0x12FFFFFF);
  return patterns;
}

}  // namespace

const QList<ChatWallpaperPattern>& ChatWallpaperPatterns::all() {
  static const QList<ChatWallpaperPattern> catalogue = makeCatalogue();
  return catalogue;
}

const ChatWallpaperPattern* ChatWallpaperPatterns::byRef(const std::optional<QString>& ref) {
  static const QString kPrefix = QStringLiteral("pattern:");
  if (!ref || !ref->startsWith(kPrefix)) return nullptr;
  const QString id = ref->mid(kPrefix.size());
  for (const auto& p : all()) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

const ChatWallpaperPattern& ChatWallpaperPatterns::defaultFor(ChatWallpaperSurface surface) {
  return all()[surface == ChatWallpaperSurface::channel ? 4 : 3];
}

}  // namespace halvoren
