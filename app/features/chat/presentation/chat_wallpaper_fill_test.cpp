#include "app/features/chat/presentation/chat_wallpaper_fill.h"

#include "app/core/appearance/appearance_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/chat/presentation/chat_background.h"
#include "app/features/chat/presentation/chat_pattern_painter.h"
#include "app/features/chat/presentation/doodle_glyphs.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <memory>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using Surface = ChatWallpaperSurface;
using BgKind = ChatBackgroundKind;

TEST(ChatWallpaperTest, AChoiceShowsAPatternAColourOrTheSurfaceDefault) {
  struct Case {
    const char* name;
    ChatWallpaperChoice choice;
    Surface surface;
    std::optional<QColor> solid;
    QString patternId;  // empty when a colour shows
  };
  const Case cases[] = {
      {"default conversation", {BgKind::defaultWallpaper, {}, {}}, Surface::conversation, {}, u"doodle"_s},
      {"default channel", {BgKind::defaultWallpaper, {}, {}}, Surface::channel, {}, u"rings"_s},
      {"solid colour", {BgKind::solidColor, 0xFF4890BF, {}}, Surface::channel, QColor(0x48, 0x90, 0xBF), {}},
      {"solid without colour", {BgKind::solidColor, {}, {}}, Surface::channel, {}, u"rings"_s},
      {"glow pattern", {BgKind::image, {}, u"pattern:glow"_s}, Surface::conversation, {}, u"glow"_s},
      {"rings in a conversation",
       {BgKind::image, {}, u"pattern:rings"_s},
       Surface::conversation,
       {},
       u"rings"_s},
      {"picture path",
       {BgKind::image, {}, u"/home/anna/beach.jpg"_s},
       Surface::conversation,
       {},
       u"doodle"_s},
      {"empty reference", {BgKind::image, {}, u""_s}, Surface::channel, {}, u"rings"_s},
      {"prefix alone", {BgKind::image, {}, u"pattern:"_s}, Surface::conversation, {}, u"doodle"_s},
      {"unknown pattern", {BgKind::image, {}, u"pattern:waves"_s}, Surface::conversation, {}, u"doodle"_s},
      {"id without prefix", {BgKind::image, {}, u"glow"_s}, Surface::conversation, {}, u"doodle"_s},
      {"no reference", {BgKind::image, {}, {}}, Surface::channel, {}, u"rings"_s},
      {"colour of another kind",
       {BgKind::image, 0xFF000000, u"pattern:dots"_s},
       Surface::channel,
       {},
       u"dots"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto shown = resolveChatWallpaper(c.choice, c.surface);
    EXPECT_EQ(shown.solid, c.solid);
    if (c.patternId.isEmpty()) {
      EXPECT_EQ(shown.pattern, nullptr);
    } else {
      ASSERT_NE(shown.pattern, nullptr);
      EXPECT_EQ(shown.pattern->id, c.patternId);
    }
  }
}

TEST(ChatPatternGeometryTest, DotsAlternateRowsAndTilesCoverTheArea) {
  const auto dots = dotPatternCentres({100, 100});
  QMap<double, QList<double>> rows;
  for (const QPointF d : dots) rows[d.y()].append(d.x());
  EXPECT_EQ(rows.keys(), (QList<double>{14, 42, 70, 98, 126}));
  const QList<double> even{14, 42, 70, 98, 126};
  const QList<double> odd{28, 56, 84, 112};
  EXPECT_EQ(rows[14], even);
  EXPECT_EQ(rows[42], odd);
  EXPECT_EQ(rows[70], even);
  EXPECT_EQ(rows[98], odd);
  EXPECT_EQ(rows[126], even);

  const auto tiles = patternTileOrigins({500, 300}, kDoodleTile);
  EXPECT_EQ(tiles, (QList<QPointF>{{0, 0}, {230, 0}, {460, 0}, {0, 230}, {230, 230}, {460, 230}}));
  EXPECT_EQ(tiles.size() * kDoodlePlacementCount, 150);

  // 45-degree lines 22 apart from x = −height until the width.
  const auto lines = diagonalLineStarts({44, 30});
  EXPECT_EQ(lines, (QList<double>{-30, -8, 14, 36}));
}

TEST(DoodleGlyphsTest, EveryGlyphStaysInItsBoxAndIsBuiltOnce) {
  for (int i = 0; i < kDoodleGlyphCount; ++i) {
    SCOPED_TRACE(i);
    const auto glyph = DoodleGlyph(i);
    const QPainterPath& cached = doodleGlyphPath(glyph);
    EXPECT_EQ(&cached, &doodleGlyphPath(glyph));
    EXPECT_EQ(cached, buildDoodleGlyphPath(glyph));
    EXPECT_FALSE(cached.isEmpty());
    const QRectF box = cached.controlPointRect();
    EXPECT_GE(box.left(), 0);
    EXPECT_GE(box.top(), 0);
    EXPECT_LE(box.right(), 24);
    EXPECT_LE(box.bottom(), 24);
  }
  // The arcs bend the way they are drawn: the microphone's holder below its head, the headband above.
  EXPECT_GT(doodleGlyphPath(DoodleGlyph::mic).boundingRect().bottom(), 17);
  EXPECT_LT(doodleGlyphPath(DoodleGlyph::headphones).boundingRect().top(), 5.1);
}

class RecordingKv : public KvStringWriter {
 public:
  QCoro::Task<> setString(QString, QString) override { co_return; }
  QCoro::Task<> remove(QString) override { co_return; }
};

class ChatWallpaperFillTest : public ::testing::Test {
 protected:
  ChatWallpaperFillTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~ChatWallpaperFillTest() override { clearApplicationTheme(); }

  static QColor centre(QWidget& w) {
    const QImage image = w.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
  }
};

TEST_F(ChatWallpaperFillTest, PaintsTheColourOrThePatternOfTheThemeAndKeepsThePicture) {
  ChatWallpaperFill fill(Surface::conversation);
  fill.resize(120, 90);
  fill.setChoice({BgKind::solidColor, 0xFF75A04C, {}});
  EXPECT_EQ(centre(fill), QColor(0x75, 0xA0, 0x4C));
  EXPECT_EQ(fill.patternRenders(), 0);

  // The glow is brightest near its centre at (0.5 w, 0.22 h); the far corner shows the base under the tint.
  fill.setChoice({BgKind::image, {}, u"pattern:glow"_s});
  const auto light = fill.grab().toImage();
  const auto& glow = *ChatWallpaperPatterns::byRef(u"pattern:glow"_s);
  auto tinted = [](const ChatPatternPalette& p) {
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    one.fill(p.base);
    QPainter(&one).fillRect(0, 0, 1, 1, p.tint);
    return one.pixelColor(0, 0);
  };
  const QColor corner = light.pixelColor(light.width() - 1, light.height() - 1);
  EXPECT_LE(std::abs(corner.red() - tinted(glow.light).red()), 2);
  EXPECT_GT(light.pixelColor(60, 20).lightness(), corner.lightness());
  EXPECT_EQ(fill.patternRenders(), 1);
  fill.grab();
  EXPECT_EQ(fill.patternRenders(), 1) << "the same size and theme reuse the picture";

  setApplicationTheme(HalvorenTheme::dark());
  const auto dark = fill.grab().toImage();
  EXPECT_EQ(fill.patternRenders(), 2);
  const QColor darkCorner = dark.pixelColor(dark.width() - 1, dark.height() - 1);
  EXPECT_LE(std::abs(darkCorner.blue() - tinted(glow.dark).blue()), 2);

  fill.resize(200, 90);
  fill.grab();
  EXPECT_EQ(fill.patternRenders(), 3);
}

TEST_F(ChatWallpaperFillTest, FillsSharingTheirRendersDrawEachPictureOnceAndKeepTheLatestTwo) {
  auto renders = std::make_shared<ChatWallpaperRenders>();
  auto fill = [&renders](QSize size) {
    auto made = std::make_unique<ChatWallpaperFill>(Surface::conversation);
    made->setRenders(renders);
    made->resize(size);
    return made;
  };
  auto first = fill({120, 90});
  const QImage drawn = first->grab().toImage();
  EXPECT_EQ(first->patternRenders(), 1);

  auto second = fill({120, 90});
  EXPECT_EQ(second->grab().toImage(), drawn) << "the second fill shows the same wallpaper";
  EXPECT_EQ(second->patternRenders(), 0) << "the second fill took the first one's picture";

  setApplicationTheme(HalvorenTheme::dark());
  const QImage dark = second->grab().toImage();
  EXPECT_EQ(second->patternRenders(), 1) << "another brightness is drawn";
  EXPECT_NE(dark, drawn);
  auto third = fill({120, 90});
  EXPECT_EQ(third->grab().toImage(), dark);
  EXPECT_EQ(third->patternRenders(), 0);

  // A third picture drops the least recently used one (the light one), not the dark one just shown.
  auto wide = fill({200, 90});
  wide->grab();
  EXPECT_EQ(wide->patternRenders(), 1);
  EXPECT_EQ(renders->size(), ChatWallpaperRenders::kKept);
  auto again = fill({120, 90});
  again->grab();
  EXPECT_EQ(again->patternRenders(), 0) << "the dark picture is still kept";
  setApplicationTheme(HalvorenTheme::light());
  auto light = fill({120, 90});
  EXPECT_EQ(light->grab().toImage(), drawn);
  EXPECT_EQ(light->patternRenders(), 1) << "the light picture was dropped and is drawn again";
}

TEST_F(ChatWallpaperFillTest, TheBackgroundFollowsTheWallpaperChoiceOfTheAppearance) {
  foundation::ProviderContainer container(
      {appearanceKvWriterProvider.overrideWithValue(std::shared_ptr<KvStringWriter>(new RecordingKv))});
  ChatBackground background(container, Surface::channel);
  background.resize(100, 100);
  auto* content = new QWidget;
  background.setContent(content);
  EXPECT_EQ(content->parentWidget(), &background);
  EXPECT_EQ(content->geometry(), background.rect());
  EXPECT_EQ(background.fill()->wallpaper().pattern->id, u"rings"_s);

  auto controller = container.read(appearanceControllerProvider.notifier());
  auto solid = controller->setSolidBackground(0xFF0F2430);
  EXPECT_EQ(background.fill()->wallpaper().solid, QColor(0x0F, 0x24, 0x30));
  auto pattern = controller->setImageBackground(u"pattern:dots"_s);
  EXPECT_EQ(background.fill()->wallpaper().pattern->id, u"dots"_s);
  auto reset = controller->resetBackground();
  EXPECT_EQ(background.fill()->wallpaper().pattern->id, u"rings"_s);
}

}  // namespace
}  // namespace halvoren
