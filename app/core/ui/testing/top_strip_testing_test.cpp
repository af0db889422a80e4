// unmarkedTopStrips finds a strip across a window's top whose control reaches where a banner rests and that
// nothing marks, and only that: a marked strip or one around a marked part, a bar above the banner, a narrow
// widget in a corner, a tall page and what lies in a scrolled page are no strips at fault.
#include "app/core/ui/testing/top_strip_testing.h"

#include "app/core/ui/common/banner_clearance.h"
#include "app/core/ui/feedback/toast_entry.h"

#include "foundation/testing/settle_ui.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <gtest/gtest.h>

namespace halvoren::testing {
namespace {

TEST(UnmarkedTopStripsTest, OnlyAnUnmarkedStripWithAControlWhereTheBannerRestsIsFound) {
  constexpr int kWidth = 800;
  constexpr int kBelowRest = ToastEntry::restTop + 10;
  struct Case {
    const char* what;
    QRect strip;
    bool markStrip;
    bool markButton;
    int found;
    bool inScrolledPage = false;
  };
  const Case cases[] = {
      {"an unmarked strip with its button where the banner rests", QRect(0, 0, kWidth, 100), false, false, 1},
      {"the same strip marked", QRect(0, 0, kWidth, 100), true, false, 0},
      {"its button inside a marked part", QRect(0, 0, kWidth, 100), false, true, 0},
      {"a bar whose button ends above the banner", QRect(0, 0, kWidth, ToastEntry::restTop - 10), false,
       false, 0},
      {"a narrow widget in the corner", QRect(kWidth - 200, 0, 200, 100), false, false, 0},
      {"a page taller than a strip", QRect(0, 0, kWidth, 600), false, false, 0},
      {"the unmarked strip in a scrolled page's content", QRect(0, 0, kWidth, 100), false, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    window.resize(kWidth, 700);
    QWidget* holder = &window;
    if (c.inScrolledPage) {
      auto* page = new QScrollArea(&window);
      page->setGeometry(window.rect());
      page->setFrameShape(QFrame::NoFrame);
      page->setWidget(new QWidget);
      page->widget()->resize(kWidth, 1400);
      holder = page->widget();
    }
    auto* strip = new QWidget(holder);
    strip->setObjectName(QStringLiteral("strip"));
    strip->setGeometry(c.strip);
    auto* button = new QPushButton(QStringLiteral("Go"), strip);
    button->setGeometry(c.strip.width() - 60, std::min(kBelowRest, c.strip.height() - 20), 40, 20);
    if (c.markStrip) keepUncoveredByBanners(strip);
    if (c.markButton) keepUncoveredByBanners(button);
    window.show();
    foundation::testing::settleUi();
    const QStringList found = unmarkedTopStrips(&window);
    EXPECT_EQ(found.size(), c.found) << found.join(u'\n').toStdString();
    if (c.found) {
      EXPECT_TRUE(
          found.first().startsWith(QStringLiteral("strip (QWidget) stands across the top with (no key) "
                                                  "(QPushButton)")))
          << found.first().toStdString();
    }
  }
}

}  // namespace
}  // namespace halvoren::testing
