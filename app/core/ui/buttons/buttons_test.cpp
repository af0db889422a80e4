#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/label_contrast_testing.h"

#include "foundation/async/fake_clock.h"

#include <QtTest/QTest>
#include <QtWidgets/QGraphicsDropShadowEffect>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

class ButtonsTest : public ::testing::Test {
 protected:
  ButtonsTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(375, 200);
    window_.show();
  }
  ~ButtonsTest() override { clearApplicationTheme(); }

  template <typename B>
  B* make(const QString& label) {
    auto* button = new B(label, &window_);
    button->setGeometry(16, 16, 343, 52);
    button->show();
    return button;
  }

  foundation::FakeClock clock_;
  QWidget window_;
};

TEST_F(ButtonsTest, WithoutCallbackOrWhileLoadingTheButtonIsDisabledAndIgnoresTaps) {
  auto* button = make<PrimaryButton>(QStringLiteral("Save"));
  int taps = 0;
  EXPECT_FALSE(button->isEnabled()) << "no callback yet";
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(taps, 0);

  button->setOnPressed([&] { ++taps; });
  EXPECT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(taps, 1);

  button->setLoading(true);
  EXPECT_FALSE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(taps, 1) << "a loading button ignores taps even with a callback";
  button->setLoading(false);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(taps, 2);
}

TEST_F(ButtonsTest, DisabledPrimaryHasNoShadowAndDoesNotShrink) {
  auto* button = make<PrimaryButton>(QStringLiteral("Save"));
  const auto hasShadow = [button] {
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(button->graphicsEffect());
    return shadow && shadow->isEnabled();
  };
  EXPECT_FALSE(hasShadow());
  QTest::mousePress(button, Qt::LeftButton);
  clock_.advance(90ms);
  EXPECT_DOUBLE_EQ(button->pressable().scale(), 1.0);
  QTest::mouseRelease(button, Qt::LeftButton);

  button->setOnPressed([] {});
  EXPECT_TRUE(hasShadow());
  QTest::mousePress(button, Qt::LeftButton);
  clock_.advance(90ms);
  EXPECT_LT(button->pressable().scale(), 1.0);
  QTest::mouseRelease(button, Qt::LeftButton);
}

TEST_F(ButtonsTest, DisabledButtonsAreDrawnFainter) {
  // The fill of a disabled primary button is the accent at 40 %: compare the centre pixel of two buttons.
  auto* enabled = make<PrimaryButton>(QString());
  enabled->setOnPressed([] {});
  auto* disabled = make<PrimaryButton>(QString());
  disabled->move(16, 100);
  const QColor on = enabled->grab().toImage().pixelColor(171, 26);
  const QColor off = disabled->grab().toImage().pixelColor(171, 26);
  EXPECT_EQ(on.rgb(), colors(enabled).accent.rgb());
  EXPECT_NE(off.rgb(), on.rgb());
  EXPECT_GT(off.lightness(), on.lightness());
}

TEST_F(ButtonsTest, DisabledLabelsStayReadableOnEveryPageColourInBothThemes) {
  enum class Kind { primary, destructivePrimary, secondary, text };
  const std::pair<Kind, const char*> kinds[] = {{Kind::primary, "primary"},
                                                {Kind::destructivePrimary, "destructive primary"},
                                                {Kind::secondary, "secondary"},
                                                {Kind::text, "text button"}};
  const std::pair<HalvorenTheme, const char*> themes[] = {{HalvorenTheme::light(), "light"},
                                                          {HalvorenTheme::dark(), "dark"}};
  const QString label = QStringLiteral("Enter a church link");
  for (const auto& [theme, themeName] : themes) {
    setApplicationTheme(theme);
    const HalvorenColors c = colors(&window_);
    for (const QColor& page : {c.background, c.surface, c.card}) {
      for (const auto& [kind, kindName] : kinds) {
        SCOPED_TRACE(std::string(themeName) + " " + kindName + " on " + page.name().toStdString());
        QWidget stage(&window_);
        stage.setGeometry(0, 0, 375, 84);
        stage.setAutoFillBackground(true);
        QPalette palette = stage.palette();
        palette.setColor(QPalette::Window, page);
        stage.setPalette(palette);
        QWidget* button = nullptr;
        switch (kind) {
          case Kind::primary:
          case Kind::destructivePrimary: {
            auto* primary = new PrimaryButton(label, &stage);
            primary->setDestructive(kind == Kind::destructivePrimary);
            button = primary;
            break;
          }
          case Kind::secondary:
            button = new SecondaryButton(label, &stage);
            break;
          case Kind::text: {
            auto* text = new KitTextButton(&stage);
            text->setText(label);
            button = text;
            break;
          }
        }
        button->setGeometry(16, 16, 343, 52);
        stage.show();
        ASSERT_FALSE(button->isEnabled()) << "no callback: disabled";
        const QImage shot = stage.grab(button->geometry()).toImage();
        // The fill half way down, inside the rounded end and clear of the centred label.
        const double contrast = halvoren::testing::labelContrast(shot, {30, 26}, QRect(60, 8, 223, 36));
        EXPECT_GE(contrast, kDisabledLabelMinContrast);
      }
    }
  }
}

TEST_F(ButtonsTest, DestructiveSecondaryUsesTheDestructiveTone) {
  auto* button = make<SecondaryButton>(QString());
  button->setOnPressed([] {});
  button->setDestructive(true);
  // The 1 px outline at the left end of the pill, half way down.
  const QImage image = button->grab().toImage();
  bool sawRed = false;
  for (int x = 0; x < 4; ++x)
    sawRed |= image.pixelColor(x, 26).red() > 200 && image.pixelColor(x, 26).green() < 150;
  EXPECT_TRUE(sawRed);
}

// Whether the pixel one in from the middle of `button`'s top edge has the accent colour: the ring runs there,
// where a pill's own rim (one pixel) or a text button's label never reaches.
bool accentInsideTopEdge(QWidget* button, const QImage& shot) {
  const QColor accent = colors(button).accent;
  const QColor px =
      shot.pixelColor(QPoint(shot.width() / shot.devicePixelRatio() / 2, 1) * shot.devicePixelRatio());
  return std::abs(px.red() - accent.red()) + std::abs(px.green() - accent.green()) +
             std::abs(px.blue() - accent.blue()) <
         40;
}

TEST_F(ButtonsTest, TheKeyboardFocusShowsARingInTheAccentThatAClickTakesAwayInBothThemes) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    setApplicationTheme(dark ? HalvorenTheme::dark() : HalvorenTheme::light());
    QWidget stage(&window_);
    stage.setGeometry(window_.rect());
    auto* primary = new PrimaryButton(QStringLiteral("Save"), &stage);
    auto* secondary = new SecondaryButton(QStringLiteral("Later"), &stage);
    auto* text = new KitTextButton(&stage);
    text->setText(QStringLiteral("Retry"));
    primary->setGeometry(16, 8, 200, 52);
    secondary->setGeometry(16, 68, 200, 52);
    text->setGeometry(16, 128, 120, 44);
    for (TapTarget* b : std::initializer_list<TapTarget*>{primary, secondary, text}) b->setOnTap([] {});
    stage.show();
    QApplication::setActiveWindow(&window_);
    window_.setFocus();

    std::vector<QImage> plain;
    for (TapTarget* button : std::initializer_list<TapTarget*>{primary, secondary, text}) {
      plain.push_back(button->grab().toImage());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      ASSERT_TRUE(button->hasFocus());
      const QImage ringed = button->grab().toImage();
      EXPECT_NE(ringed, plain.back()) << button->metaObject()->className();
      EXPECT_TRUE(accentInsideTopEdge(button, ringed)) << button->metaObject()->className();
      if (button != primary) {
        EXPECT_FALSE(accentInsideTopEdge(button, plain.back()));
      }
    }

    QTest::mouseClick(&stage, Qt::LeftButton, {}, QPoint(300, 190));
    EXPECT_TRUE(text->hasFocus()) << "a click on the page leaves the focus";
    EXPECT_EQ(text->grab().toImage(), plain.back()) << "but the pointer is in use: no ring";
    QTest::keyClick(text, Qt::Key_Shift);
    EXPECT_NE(text->grab().toImage(), plain.back()) << "a key brings it back";
  }
}

}  // namespace
}  // namespace halvoren
