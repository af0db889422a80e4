#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/badges/module_tag_badge.h"
#include "app/core/ui/badges/module_tile.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"

#include <QtCore/QLocale>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

class BadgesTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::light()); }
  void TearDown() override { clearApplicationTheme(); }
};

TEST(CountBadgeTextTest, CapsAt99Plus) {
  const std::pair<qint64, const char*> cases[] = {{0, "0"}, {7, "7"}, {99, "99"}, {100, "99+"}, {150, "99+"}};
  for (const auto& [count, text] : cases)
    EXPECT_EQ(countBadgeText(count), QString::fromLatin1(text)) << count;
}

TEST_F(BadgesTest, ModuleTileShowsBadgesAndChipsByStatus) {
  struct Case {
    ModuleTileStatus status;
    ModuleTileBadge badge;
    bool counter;
    bool tag;
    bool lock;
    double labelOpacity;
    double plateOpacity;
  };
  const Case cases[] = {
      {ModuleTileStatus::available, ModuleTileBadge::counter, true, false, false, 1.0, 1.0},
      {ModuleTileStatus::available, ModuleTileBadge::beta, false, true, false, 1.0, 1.0},
      {ModuleTileStatus::comingSoon, ModuleTileBadge::comingSoon, false, true, false, 0.6, 0.6},
      {ModuleTileStatus::locked, ModuleTileBadge::counter, false, false, true, 0.5, 0.45},
      {ModuleTileStatus::locked, ModuleTileBadge::newRelease, false, false, true, 0.5, 0.45},
      {ModuleTileStatus::inDevelopment, ModuleTileBadge::beta, false, false, false, 0.6, 0.6},
  };
  for (const auto& c : cases) {
    ModuleTile tile(Icons::info, QStringLiteral("Events"));
    tile.setStatus(c.status);
    tile.setBadge(c.badge, 3);
    EXPECT_EQ(tile.showsCounter(), c.counter);
    EXPECT_EQ(tile.showsTag(), c.tag);
    EXPECT_EQ(tile.showsLockChip(), c.lock);
    EXPECT_DOUBLE_EQ(tile.labelOpacity(), c.labelOpacity);
    EXPECT_DOUBLE_EQ(tile.plateOpacity(), c.plateOpacity);
  }
}

TEST_F(BadgesTest, TagStylesAreLocalizedAndOnlyForTags) {
  QWidget english;
  QWidget russian;
  russian.setLocale(QLocale(QLocale::Russian));
  EXPECT_EQ(moduleTileTagStyle(&english, ModuleTileBadge::counter), std::nullopt);
  EXPECT_EQ(moduleTileTagStyle(&english, ModuleTileBadge::none), std::nullopt);
  EXPECT_EQ(moduleTileTagStyle(&english, ModuleTileBadge::beta)->label, QStringLiteral("Beta"));
  EXPECT_EQ(moduleTileTagStyle(&english, ModuleTileBadge::beta)->color, KitPalette::light().purple);
  EXPECT_EQ(moduleTileTagStyle(&russian, ModuleTileBadge::newRelease)->label, QStringLiteral("Новое"));
  EXPECT_EQ(moduleTileTagStyle(&russian, ModuleTileBadge::comingSoon)->color, KitPalette::light().orange);
  EXPECT_EQ(ModuleTagBadge::of(&english, ModuleTileBadge::counter), nullptr);
}

TEST_F(BadgesTest, TileWithoutCallbackIsDisabled) {
  ModuleTile tile(Icons::info, QStringLiteral("Events"));
  EXPECT_FALSE(tile.isEnabled());
  tile.setOnTap([] {});
  EXPECT_TRUE(tile.isEnabled());
}

}  // namespace
}  // namespace halvoren
