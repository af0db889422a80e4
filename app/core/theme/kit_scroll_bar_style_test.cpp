#include "app/core/theme/kit_scroll_bar_style.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionSlider>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

// A scroll area over a page three times its height, its bar always shown.
struct ScrollBarStyleFixture {
  ScrollBarStyleFixture() {
    area.resize(200, 300);
    auto* page = new QWidget;
    page->setFixedSize(180, 900);
    area.setWidget(page);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area.show();
  }
  QScrollBar* bar() { return area.verticalScrollBar(); }
  QRect thumb() {
    QStyleOptionSlider option;
    option.initFrom(bar());
    option.orientation = Qt::Vertical;
    option.minimum = bar()->minimum();
    option.maximum = bar()->maximum();
    option.pageStep = bar()->pageStep();
    option.sliderPosition = bar()->sliderPosition();
    option.rect = bar()->rect();
    return bar()->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar());
  }
  // The strongest thumb pixel across the bar's middle, as a light or dark grey.
  int thumbLightness() {
    const QImage shot = bar()->grab().toImage();
    const QRect t = thumb();
    return shot.pixelColor(shot.width() / 2, t.center().y()).lightness();
  }
  QScrollArea area;
};

TEST(KitScrollBarStyleTest, BarsAreThinArrowlessAndFollowTheTheme) {
  setApplicationTheme(HalvorenTheme::light());
  ASSERT_NE(qobject_cast<KitScrollBarStyle*>(QApplication::style()), nullptr);
  ScrollBarStyleFixture view;
  EXPECT_EQ(view.bar()->sizeHint().width(), KitScrollBarStyle::kExtent);
  // No arrow buttons: the thumb runs the whole track, its length the visible share of the page.
  EXPECT_EQ(view.thumb().top(), 0);
  EXPECT_NEAR(view.thumb().height(), view.bar()->height() * view.area.viewport()->height() / 900.0, 2.0);
  view.bar()->setValue(view.bar()->maximum());
  EXPECT_EQ(view.thumb().bottom(), view.bar()->height() - 1);
  const int onLight = view.thumbLightness();

  setApplicationTheme(HalvorenTheme::dark());
  const int onDark = view.thumbLightness();
  EXPECT_LT(onLight, 200) << "a dark thumb on the light theme";
  EXPECT_GT(onDark, onLight) << "a light thumb on the dark theme";
  clearApplicationTheme();
}

TEST(KitScrollBarStyleTest, ABarOutsideEveryThemeKeepsThePlatformLook) {
  setApplicationTheme(HalvorenTheme::light());
  clearApplicationTheme();
  ScrollBarStyleFixture view;
  EXPECT_NE(view.bar()->sizeHint().width(), KitScrollBarStyle::kExtent);
}

}  // namespace
}  // namespace halvoren
