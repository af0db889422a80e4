#include "app/core/ui/glass/glass_action_tile.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/glass/glass_icon_button_group.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"

#include "foundation/async/fake_clock.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

class GlassTest : public ::testing::Test {
 protected:
  GlassTest() {
    setApplicationTheme(HalvorenTheme::dark());
    setWidgetClock(&window_, &clock_);
    window_.resize(300, 200);
    window_.show();
  }
  ~GlassTest() override { clearApplicationTheme(); }
  foundation::FakeClock clock_;
  QWidget window_;
};

TEST_F(GlassTest, IconButtonWithoutCallbackNeitherGrowsNorReacts) {
  auto* button = new GlassIconButton(Icons::magnifyingGlass, QStringLiteral("Search"), &window_);
  button->show();
  EXPECT_FALSE(button->isEnabled());
  QTest::mousePress(button, Qt::LeftButton);
  clock_.advance(90ms);
  EXPECT_DOUBLE_EQ(button->pressable().scale(), 1.0);
  QTest::mouseRelease(button, Qt::LeftButton);

  int taps = 0;
  button->setOnTap([&] { ++taps; });
  QTest::mousePress(button, Qt::LeftButton);
  clock_.advance(90ms);
  EXPECT_DOUBLE_EQ(button->pressable().scale(), 1.18);
  QTest::mouseRelease(button, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
}

// The dot is read as the button's selected state, which a reader says in its own language (the window may be
// in Russian); no English word rides along as a description.
TEST_F(GlassTest, DotIsShownKeyedAndReadAsSelected) {
  auto* button = new GlassIconButton(Icons::info, QStringLiteral("News"), &window_);
  auto* dot = button->findChild<QWidget*>(QStringLiteral("glass-icon-button-dot"));
  ASSERT_NE(dot, nullptr);
  EXPECT_FALSE(dot->isVisibleTo(button));
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(button);
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->state().selected);
  button->setDot(true);
  EXPECT_TRUE(dot->isVisibleTo(button));
  EXPECT_EQ(dot->geometry(), QRect(31, 5, 8, 8));
  EXPECT_TRUE(read->state().selected) << "a reader does not hear the dot";
  EXPECT_EQ(read->text(QAccessible::Description), QString());
  button->setDot(false);
  EXPECT_FALSE(read->state().selected);
}

TEST_F(GlassTest, GroupOfThreeHasTwoHairlinesAndKeysItsButtons) {
  int taps = 0;
  auto* group = new GlassIconButtonGroup(
      {
          {.key = QStringLiteral("chat-search"),
           .icon = Icons::magnifyingGlass,
           .label = QStringLiteral("Search"),
           .onTap = [&] { ++taps; }},
          {.icon = Icons::info, .label = QStringLiteral("Info")},
          {.icon = Icons::copy, .label = QStringLiteral("Copy"), .onTap = [] {}},
      },
      &window_);
  group->show();
  EXPECT_EQ(group->hairlineCount(), 2);
  EXPECT_EQ(group->width(), 3 * 44 + 2);
  auto* search = group->findChild<QWidget*>(QStringLiteral("chat-search"));
  ASSERT_NE(search, nullptr);
  QTest::mouseClick(search, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(group->buttons()[1]->isEnabled());
}

// Pixels of `slot` that stand out from its top-left corner (the glass there): the icon's strokes.
int inkedPixels(const QImage& image, const QRect& slot) {
  const int corner = qGray(image.pixel(slot.topLeft()));
  int inked = 0;
  for (int y = slot.top(); y <= slot.bottom(); ++y) {
    for (int x = slot.left(); x <= slot.right(); ++x)
      inked += std::abs(qGray(image.pixel(x, y)) - corner) > 90;
  }
  return inked;
}

TEST_F(GlassTest, GroupPaintsEachIconInsideItsOwnButton) {
  auto* group = new GlassIconButtonGroup(
      {
          {.icon = Icons::magnifyingGlass, .label = QStringLiteral("Search"), .onTap = [] {}},
          {.icon = Icons::info, .label = QStringLiteral("Info"), .onTap = [] {}},
          {.icon = Icons::copy, .label = QStringLiteral("Copy"), .onTap = [] {}},
      },
      &window_);
  group->move(20, 20);
  group->show();
  const QImage painted = window_.grab().toImage();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QRect slot = group->buttons()[i]->geometry().translated(group->pos()).adjusted(8, 8, -8, -8);
    EXPECT_GT(inkedPixels(painted, slot), 20) << "button " << i << " of the group shows no icon";
  }
}

TEST_F(GlassTest, ActionTileWithoutCallbackIsDisabled) {
  GlassActionTile tile(Icons::copy, QStringLiteral("Copy"));
  EXPECT_FALSE(tile.isEnabled());
  tile.setOnTap([] {});
  EXPECT_TRUE(tile.isEnabled());
}

}  // namespace
}  // namespace halvoren
