#include "app/core/ui/navigation/halvoren_tab_bar.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/navigation/halvoren_tab.h"

#include "foundation/async/fake_clock.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

class TabBarTest : public ::testing::Test {
 protected:
  TabBarTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
  }
  ~TabBarTest() override { clearApplicationTheme(); }

  // A bar whose tab area is exactly `area` wide.
  HalvorenTabBar* makeBar(QList<HalvorenTabItem> items, double area) {
    auto* bar = new HalvorenTabBar(std::move(items), 0, &window_);
    // Width = area + 2 × 4 (pill padding) + 2 × 25 (margins) + 8 + 62 (search).
    bar->setGeometry(0, 0, static_cast<int>(area + 8 + 50 + 70), 103);
    window_.resize(bar->size());
    window_.show();
    return bar;
  }

  static QList<HalvorenTabItem> fourItems() {
    return {{.icon = Icons::info, .label = QStringLiteral("Home")},
            {.icon = Icons::copy, .label = QStringLiteral("Chats"), .badgeCount = 150},
            {.icon = Icons::lock, .label = QStringLiteral("Tasks"), .badgeCount = 0},
            {.icon = Icons::wrench, .label = QStringLiteral("More"), .badgeCount = 5, .enabled = false}};
  }

  foundation::FakeClock clock_;
  QWidget window_;
};

TEST(TabBarReserveTest, BottomInsetIsAtLeast25) {
  EXPECT_DOUBLE_EQ(tabBarReserve(0), 103);
  EXPECT_DOUBLE_EQ(tabBarReserve(34), 112);
}

TEST_F(TabBarTest, EqualTabsAndAHighlightThatSlidesIn280ms) {
  auto* bar = makeBar(fourItems(), 300);
  EXPECT_DOUBLE_EQ(bar->tabWidth(), 75);
  bar->setSelectedIndex(2);
  clock_.advance(140ms);
  EXPECT_GT(bar->highlightOffset(), 0);
  EXPECT_LT(bar->highlightOffset(), 150);
  clock_.advance(140ms);
  EXPECT_DOUBLE_EQ(bar->highlightOffset(), 150);
}

TEST_F(TabBarTest, BadgesAndDisabledTabs) {
  auto* bar = makeBar(fourItems(), 300);
  QList<int> selected;
  bar->setOnSelected([&](int index) { selected.append(index); });
  auto tab = [&](int i) { return bar->findChild<HalvorenTab*>(QStringLiteral("home-tab-%1").arg(i)); };
  ASSERT_NE(tab(1)->badge(), nullptr);
  EXPECT_EQ(tab(1)->badge()->text(), QStringLiteral("99+"));
  EXPECT_EQ(tab(2)->badge(), nullptr) << "a count of 0 shows no badge";
  EXPECT_EQ(tab(3)->badge(), nullptr) << "a disabled tab shows no badge";
  EXPECT_EQ(tab(3)->tone(), kitColors(bar).labelTertiary);
  EXPECT_EQ(tab(0)->tone(), colors(bar).accent);
  EXPECT_EQ(tab(1)->tone(), kitColors(bar).textStrong);

  QTest::mouseClick(tab(3), Qt::LeftButton);
  QTest::mouseClick(tab(1), Qt::LeftButton);
  EXPECT_EQ(selected, QList<int>{1});

  int searches = 0;
  auto* search = bar->findChild<QWidget*>(QStringLiteral("home-search-button"));
  ASSERT_NE(search, nullptr);
  EXPECT_FALSE(search->isEnabled()) << "no search callback yet";
  bar->setOnSearch([&] { ++searches; });
  QTest::mouseClick(search, Qt::LeftButton);
  EXPECT_EQ(searches, 1);
}

}  // namespace
}  // namespace halvoren
