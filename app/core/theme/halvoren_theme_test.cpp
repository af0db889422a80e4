#include "app/core/theme/halvoren_theme.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

TEST(PalettesTest, ConstantsHoldTheValuesOfTheTables) {
  struct Case {
    const char* name;
    QColor actual;
    QRgb expected;
  };
  const auto& l = HalvorenColors::light();
  const auto& d = HalvorenColors::dark();
  const auto& kl = KitPalette::light();
  const auto& kd = KitPalette::dark();
  const Case cases[] = {
      {"light background", l.background, 0xFFF2F2F7},
      {"dark background", d.background, 0xFF000000},
      {"dark surface", d.surface, 0xFF1C1C1E},
      {"light accent", l.accent, 0xFF6E4FE0},
      {"dark accent", d.accent, 0xFF9B82FF},
      {"dark warningSurface (last field)", d.warningSurface, 0xFF3A2412},
      {"kit light bgPrimary", kl.bgPrimary, 0xFFFFFFFF},
      {"kit dark fillPrimary", kd.fillPrimary, 0x5C787880},
      {"kit dark labelSecondary", kd.labelSecondary, 0x99EBEBF5},
      {"kit dark neutralLight (last field)", kd.neutralLight, 0xFF6C6C71},
      {"kit light dimming", kl.dimming, 0x3B29293A},
      {"kit light high contrast red", KitPalette::lightHighContrast().red, 0xFFE9152D},
      {"kit dark high contrast labelTertiary", KitPalette::darkHighContrast().labelTertiary, 0x8CEBEBF5},
      {"glass dark glassSoft", LiquidGlassColors::dark().glassSoft, 0xFF262626},
      {"kit glassFillDark", KitColors::standard().glassFillDark, 0xB226333D},
      {"kit glassAccentTint", KitColors::standard().glassAccentTint, 0x401659A7},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual.rgba(), c.expected) << c.name;

  // The colours that do not change with the theme.
  EXPECT_EQ(l.textSecondary, d.textSecondary);
  EXPECT_EQ(l.onAccent, d.onAccent);
  EXPECT_EQ(l.gold, d.gold);
  EXPECT_EQ(l.onGold, d.onGold);
  EXPECT_EQ(kl.onColor, kd.onColor);
  EXPECT_EQ(kl.gray, kd.gray);
  EXPECT_EQ(kl.textMuted, kd.textMuted);
}

TEST(PalettesTest, LerpInterpolatesEveryChannelAndKeepsItselfWithoutOther) {
  const auto& l = HalvorenColors::light();
  const auto& d = HalvorenColors::dark();
  EXPECT_EQ(l.lerp(&d, 0.0), l);
  EXPECT_EQ(l.lerp(&d, 1.0), d);
  EXPECT_EQ(l.lerp(nullptr, 0.7), l);
  EXPECT_EQ(KitPalette::light().lerp(&KitPalette::dark(), 1.0), KitPalette::dark());
  EXPECT_EQ(KitPalette::light().lerp(nullptr, 0.5), KitPalette::light());
  // Alpha is interpolated too: 0x33 → 0x5C half way is 0x48 (rounded).
  EXPECT_EQ(qAlpha(KitPalette::light().lerp(&KitPalette::dark(), 0.5).fillPrimary.rgba()), 0x48);
  EXPECT_EQ(lerpColor(argb(0x00000000), argb(0xFFFFFFFF), 0.5).rgba(), 0x80808080u);
}

TEST(PalettesTest, CopyWithReplacesOnlyTheGivenSurfaces) {
  const auto& d = HalvorenColors::dark();
  const auto copy = d.copyWith({.card = argb(0xFF123456)});
  EXPECT_EQ(copy.card.rgba(), 0xFF123456u);
  HalvorenColors expected = d;
  expected.card = argb(0xFF123456);
  EXPECT_EQ(copy, expected);
}

TEST(PalettesTest, RaisedDarkThemeMovesBackgroundsOneStepUp) {
  const auto raised = HalvorenTheme::dark().raised();
  EXPECT_EQ(raised.colors->background.rgba(), 0xFF1C1C1Eu);
  EXPECT_EQ(raised.colors->surface.rgba(), 0xFF2C2C2Eu);
  EXPECT_EQ(raised.colors->surfaceElevated.rgba(), 0xFF2C2C2Eu);
  EXPECT_EQ(raised.colors->card.rgba(), 0xFF3A3A3Cu);
  EXPECT_EQ(raised.colors->surfaceAlt.rgba(), 0xFF48484Au);
  EXPECT_EQ(raised.kitPalette->bgPrimary.rgba(), 0xFF1C1C1Eu);
  EXPECT_EQ(raised.kitPalette->bgPrimaryElevated.rgba(), 0xFF2C2C2Eu);
  EXPECT_EQ(raised.kitPalette->bgTertiaryElevated.rgba(), 0xFF48484Au);
  EXPECT_EQ(raised.kitPalette->bgGroupedTertiaryElevated.rgba(), 0xFF48484Au);
  // Untouched fields and palettes stay.
  EXPECT_EQ(raised.colors->accent, HalvorenColors::dark().accent);
  EXPECT_EQ(raised.kit, HalvorenTheme::dark().kit);
  EXPECT_EQ(HalvorenTheme::light().raised(), HalvorenTheme::light());
}

TEST(PalettesTest, SeededHueFollowsTheOrderAndTakesTheMagnitude) {
  const auto& k = KitPalette::light();
  EXPECT_EQ(k.seededHue(0), k.blue);
  EXPECT_EQ(k.seededHue(-12), k.blue);
  EXPECT_EQ(k.seededHue(13), k.green);
  EXPECT_EQ(k.seededHue(11), k.yellow);
  EXPECT_EQ(k.seededHue(-1), k.green);
  EXPECT_EQ(k.seededHue(std::numeric_limits<qint64>::min()), k.seededHue(8));  // 2^63 mod 12 = 8
}

class ThemeLookupTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::dark()); }
  void TearDown() override { clearApplicationTheme(); }
};

TEST_F(ThemeLookupTest, ElevatedPanesRaiseTheThemeOnceAndALocalThemeWins) {
  QWidget root;
  auto* outer = new QWidget(&root);
  markElevatedPane(outer);
  auto* inner = new QWidget(outer);
  markElevatedPane(inner);
  auto* leaf = new QWidget(inner);

  EXPECT_EQ(colors(&root).background.rgba(), 0xFF000000u);
  EXPECT_EQ(colors(outer).background.rgba(), 0xFF1C1C1Eu);
  EXPECT_EQ(colors(leaf).background.rgba(), 0xFF1C1C1Eu) << "nested panes must raise once only";
  EXPECT_TRUE(isUnderElevatedPane(leaf));
  EXPECT_FALSE(isUnderElevatedPane(&root));

  setTheme(inner, HalvorenTheme::light());
  EXPECT_EQ(colors(leaf).background.rgba(), 0xFFF2F2F7u);
}

// The lookup follows the widget tree as it is at each call: a theme set, removed or changed after a first
// lookup, and a widget moved under another scope, are seen at once.
TEST_F(ThemeLookupTest, EveryLookupSeesTheThemesAndParentsInForceNow) {
  HalvorenTheme largeDark = HalvorenTheme::dark();
  largeDark.textScale = 1.3;
  struct Case {
    const char* name;
    std::function<void(QWidget& light, QWidget& pane, QWidget& leaf)> change;
    double scale;
    QRgb background;
  };
  const Case cases[] = {
      {"unchanged: the light scope's theme", [](QWidget&, QWidget&, QWidget&) {}, 1.0, 0xFFF2F2F7},
      {"the scope's theme removed: the application's, raised in the pane",
       [](QWidget& light, QWidget&, QWidget&) { setTheme(&light, nullptr); }, 1.0, 0xFF1C1C1E},
      {"moved out of the scope into the pane",
       [](QWidget&, QWidget& pane, QWidget& leaf) { leaf.setParent(&pane); }, 1.0, 0xFF1C1C1E},
      {"the application's theme replaced while the leaf is in the pane",
       [largeDark](QWidget&, QWidget& pane, QWidget& leaf) {
         leaf.setParent(&pane);
         setApplicationTheme(largeDark);
       },
       1.3, 0xFF1C1C1E},
      {"a theme of its own", [largeDark](QWidget&, QWidget&, QWidget& leaf) { setTheme(&leaf, largeDark); },
       1.3, 0xFF000000},
  };
  for (const Case& c : cases) {
    QWidget root;
    auto* pane = new QWidget(&root);
    markElevatedPane(pane);
    auto* light = new QWidget(pane);
    setTheme(light, HalvorenTheme::light());
    auto* leaf = new QWidget(light);
    ASSERT_EQ(colors(leaf).background.rgba(), 0xFFF2F2F7u) << "the first lookup";

    c.change(*light, *pane, *leaf);
    EXPECT_EQ(themeOf(leaf)->textScale, c.scale) << c.name;
    EXPECT_EQ(colors(leaf).background.rgba(), c.background) << c.name;
    setApplicationTheme(HalvorenTheme::dark());
  }
}

// Themes installed on widgets that are gone leave nothing behind for the widgets made after them.
TEST_F(ThemeLookupTest, AThemedWidgetThatIsGoneLeavesNoTheme) {
  for (int i = 0; i < 50; ++i) {
    auto* scope = new QWidget;
    setTheme(scope, HalvorenTheme::light());
    markElevatedPane(scope);
    delete scope;
    QWidget fresh;
    auto* child = new QWidget(&fresh);
    EXPECT_EQ(colors(child).background.rgba(), 0xFF000000u) << "round " << i;
    EXPECT_FALSE(isUnderElevatedPane(child)) << "round " << i;
  }
}

TEST_F(ThemeLookupTest, MissingPaletteFailsInsteadOfFallingBack) {
  QWidget widget;
  HalvorenTheme bare;
  bare.colors = HalvorenColors::light();
  setTheme(&widget, bare);
  EXPECT_NO_THROW(colors(&widget));
  EXPECT_THROW(kitColors(&widget), MissingPaletteError);
  EXPECT_THROW(kit(&widget), MissingPaletteError);

  clearApplicationTheme();
  QWidget orphan;
  EXPECT_THROW(colors(&orphan), MissingPaletteError);
}

TEST(TextScaleTest, UserScaleIsCappedAt1_3) {
  EXPECT_DOUBLE_EQ(userScaledTextScale(1.0, 1.0), 1.0);
  EXPECT_DOUBLE_EQ(userScaledTextScale(1.0, 0.85), 0.85);
  EXPECT_DOUBLE_EQ(userScaledTextScale(1.25, 1.3), 1.3);
  EXPECT_EQ(kitFont(TextStyles::body, 1.3).pixelSize(), 22);
}

TEST(AppFontsTest, BundledFontsLoadOnAWorkerAndCarryTheGlyphsTheKitUses) {
  AppFontLoader loader;
  loader.applicationReady();  // the application exists: the worker registers while this thread looks fonts up
  QFont semiBold(QStringLiteral("Inter"));
  semiBold.setWeight(QFont::DemiBold);
  // Looked up on this thread while the worker may still be registering: a stand-in face must not stay cached.
  (void)QFontInfo(semiBold).family();
  ASSERT_TRUE(loader.finish());
  EXPECT_TRUE(loader.finish()) << "a second call returns the first answer";
  EXPECT_EQ(QFontInfo(semiBold).family(), QStringLiteral("Inter"));
  EXPECT_EQ(QFontInfo(semiBold).weight(), QFont::DemiBold);
  EXPECT_TRUE(loadAppFonts()) << "loading again after the loader must be harmless";
  const QStringList families = QFontDatabase::families();
  for (const char* family : {"Inter", "Phosphor", "Phosphor-Fill", "Phosphor-Bold"}) {
    EXPECT_TRUE(families.contains(QString::fromLatin1(family))) << family;
  }
  for (IconStyle style : {IconStyle::regular, IconStyle::fill, IconStyle::bold}) {
    const QRawFont raw = QRawFont::fromFont(iconFont(24, style));
    for (char32_t glyph : {Icons::magnifyingGlass, Icons::xCircle, Icons::caretLeft, Icons::caretRight,
                           Icons::check, Icons::wifiSlash}) {
      EXPECT_TRUE(raw.supportsCharacter(glyph))
          << iconFamily(style).toStdString() << " U+" << std::hex << static_cast<unsigned>(glyph);
    }
  }
  EXPECT_TRUE(QFontDatabase::styles(QStringLiteral("Inter")).size() >= 5);
}

// An icon sits where its glyph drawn as centred text would, pixel for pixel, also where it spills over its box.
TEST(IconsTest, AnIconIsDrawnWhereCentredTextOfItsGlyphWouldBe) {
  ASSERT_TRUE(loadAppFonts());
  const struct {
    double size;
    QRectF box;
  } cases[] = {{16, {4, 4, 16, 16}},          {20, {3.3, 5.7, 27, 25}}, {24, {7.53, 7.5, 24, 21.6}},
               {26, {2.5, 3.25, 40.3, 36.0}}, {48, {6, 7, 40.3, 36.3}}, {12, {7.75, 7.525, 12, 10.8}}};
  for (const auto& c : cases) {
    for (IconStyle style : {IconStyle::regular, IconStyle::fill, IconStyle::bold}) {
      for (char32_t glyph : {Icons::magnifyingGlass, Icons::check, Icons::xCircle}) {
        QImage drawn(80, 80, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::white);
        QImage expected = drawn;
        {
          QPainter painter(&drawn);
          paintIcon(painter, c.box, glyph, c.size, Qt::black, style);
        }
        {
          QPainter painter(&expected);
          painter.setFont(iconFont(c.size, style));
          painter.setPen(Qt::black);
          painter.drawText(c.box, Qt::AlignCenter, iconText(glyph));
        }
        EXPECT_EQ(drawn, expected) << "size " << c.size << " style " << static_cast<int>(style) << " U+"
                                   << std::hex << static_cast<unsigned>(glyph);
      }
    }
  }
}

}  // namespace
}  // namespace halvoren
