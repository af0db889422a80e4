#include "app/features/chat/presentation/screen/chat_wallpaper_swatches.h"

#include "app/core/theme/color_contrast.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

TEST(ChatWallpaperSwatchesTest, PatternReferences) {
  struct Case {
    std::optional<QString> ref;
    bool isPattern;
    std::optional<QString> id;
    std::optional<QString> resolves;
  };
  const std::vector<Case> cases = {
      {u"pattern:rings"_s, true, u"rings"_s, u"rings"_s},
      {u"pattern:"_s, true, u""_s, std::nullopt},
      {u"pattern:stripes"_s, true, u"stripes"_s, std::nullopt},
      {u"rings"_s, false, std::nullopt, std::nullopt},
      {std::nullopt, false, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isChatPatternRef(c.ref), c.isPattern) << c.ref.value_or(u"<none>"_s).toStdString();
    EXPECT_EQ(chatPatternIdFromRef(c.ref), c.id);
    const ChatWallpaperPattern* pattern = ChatWallpaperPatterns::byRef(c.ref);
    EXPECT_EQ(pattern ? std::optional<QString>(pattern->id) : std::nullopt, c.resolves);
  }
}

TEST(ChatWallpaperSwatchesTest, BubblesNeedAnOutlineExceptOnAPlainColour) {
  struct Case {
    ChatBackgroundKind kind;
    std::optional<quint32> argb;
    bool outline;
  };
  const std::vector<Case> cases = {
      {ChatBackgroundKind::defaultWallpaper, std::nullopt, true},
      {ChatBackgroundKind::image, std::nullopt, true},
      {ChatBackgroundKind::solidColor, 0xFFF2F2F7, true},
      {ChatBackgroundKind::solidColor, 0xFF1C1C1E, true},
      {ChatBackgroundKind::solidColor, 0xFF000000, false},
      {ChatBackgroundKind::solidColor, 0xFF4890BF, false},
      {ChatBackgroundKind::solidColor, std::nullopt, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chatBgNeedsBubbleOutline(c.kind, c.argb), c.outline) << c.argb.value_or(0);
  EXPECT_EQ(outlineSolidArgbs(), (QSet<quint32>{0xFFF2F2F7, 0xFF1C1C1E}));
  EXPECT_EQ(chatWallpaperSwatches(false).size(), 7);
  EXPECT_EQ(chatWallpaperSwatches(true).front().id, u"pureBlack"_s);
}

TEST(ChatWallpaperSwatchesTest, TheTopScrimTakesTheWallpapersTintedBase) {
  const QColor doodleLight = compositeOver(QColor::fromRgba(0x1A000000), QColor::fromRgba(0xFFADA3C8));
  const QColor ringsDark = compositeOver(QColor::fromRgba(0x66000000), QColor::fromRgba(0xFF12172B));
  const QColor glowLight = compositeOver(QColor::fromRgba(0x1A000000), QColor::fromRgba(0xFFB99A86));
  struct Case {
    ChatWallpaperChoice choice;
    ChatWallpaperSurface surface;
    bool dark;
    QColor colour;
  };
  const std::vector<Case> cases = {
      {{}, ChatWallpaperSurface::conversation, false, doodleLight},
      {{}, ChatWallpaperSurface::channel, true, ringsDark},
      {{ChatBackgroundKind::image, {}, u"pattern:glow"_s}, ChatWallpaperSurface::channel, false, glowLight},
      // A stored picture that no longer resolves falls back to the surface's own pattern.
      {{ChatBackgroundKind::image, {}, u"pattern:gone"_s},
       ChatWallpaperSurface::conversation,
       false,
       doodleLight},
      {{ChatBackgroundKind::image, {}, u"pattern:gone"_s}, ChatWallpaperSurface::channel, true, ringsDark},
      {{ChatBackgroundKind::solidColor, 0xFF4890BF, {}},
       ChatWallpaperSurface::channel,
       true,
       QColor::fromRgba(0xFF4890BF)},
      {{ChatBackgroundKind::solidColor, std::nullopt, {}},
       ChatWallpaperSurface::conversation,
       false,
       doodleLight},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chatWallpaperScrimColor(c.choice, c.surface, c.dark).rgba(), c.colour.rgba())
        << c.choice.imageRef.value_or(u"-"_s).toStdString();
  }
}

}  // namespace
}  // namespace halvoren
