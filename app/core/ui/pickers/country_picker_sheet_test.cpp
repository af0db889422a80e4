#include "app/core/ui/pickers/country_picker_sheet.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/sheets/halvoren_sheet_close_button.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

class CountryPickerTest : public ::testing::Test {
 protected:
  CountryPickerTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(500, 1000);
    window_.show();
    QApplication::setActiveWindow(&window_);
  }
  ~CountryPickerTest() override { clearApplicationTheme(); }

  CountryPickerContent* content() {
    return window_.findChild<CountryPickerContent*>(QStringLiteral("country-picker"));
  }

  foundation::FakeClock clock_;
  QWidget window_;
};

TEST_F(CountryPickerTest, TappingARowReturnsItsCountry) {
  foundation::SharedFuture<std::optional<Country>> picked(
      showCountryPickerSheet(&window_, countryByIsoCode("RU")));
  ASSERT_NE(content(), nullptr);
  EXPECT_EQ(content()->shownIsoCodes().size(), 16);
  auto* row = window_.findChild<TapTarget*>(QStringLiteral("country-picker-row-KZ"));
  ASSERT_NE(row, nullptr);
  QAccessibleInterface* current = QAccessible::queryAccessibleInterface(
      window_.findChild<TapTarget*>(QStringLiteral("country-picker-row-RU")));
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->role(), QAccessible::RadioButton);
  EXPECT_TRUE(current->state().checked) << "the current country reads as the one chosen";
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(row)->state().checked);
  row->tap();
  clock_.flushMicrotasks();
  ASSERT_TRUE(picked.isReady());
  ASSERT_TRUE(picked.result().has_value());
  EXPECT_EQ(picked.result()->isoCode, QStringLiteral("KZ"));
}

TEST_F(CountryPickerTest, FlagsAreDrawnInColourInBothThemes) {
  // A flag drawn without an emoji face is an empty box or a pair of letters in the label colour: grey.
  const auto colouredPixels = [](const QImage& image) {
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.hsvSaturation() > 100 && pixel.value() > 60) ++coloured;
      }
    }
    return coloured;
  };
  for (const HalvorenTheme& theme : {HalvorenTheme::light(), HalvorenTheme::dark()}) {
    setApplicationTheme(theme);
    foundation::SharedFuture<std::optional<Country>> picked(
        showCountryPickerSheet(&window_, countryByIsoCode("RU")));
    for (const char* iso : {"RU", "KZ", "BY"}) {
      SCOPED_TRACE(iso);
      auto* row = window_.findChild<TapTarget*>(QStringLiteral("country-picker-row-") + QLatin1String(iso));
      ASSERT_NE(row, nullptr);
      // The flag is the first thing in the row, before the name.
      const QImage flag = row->grab(QRect(0, 0, 60, row->height())).toImage();
      EXPECT_GT(colouredPixels(flag), 40);
    }
    window_.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/country_picker_") +
                        (theme == HalvorenTheme::dark() ? QStringLiteral("dark") : QStringLiteral("light")) +
                        QStringLiteral(".png"));
    auto* close = window_.findChild<HalvorenSheetCloseButton*>();
    ASSERT_NE(close, nullptr);
    close->tap();
    clock_.flushMicrotasks();
    clock_.advance(std::chrono::seconds(1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(picked.isReady());
  }
}

TEST_F(CountryPickerTest, SearchFiltersAndShowsTheEmptyNoticeAndCloseReturnsNothing) {
  foundation::SharedFuture<std::optional<Country>> picked(showCountryPickerSheet(&window_, std::nullopt));
  ASSERT_NE(content(), nullptr);
  QTest::keyClicks(content()->searchInput()->lineEdit(), QStringLiteral("+7"));
  EXPECT_EQ(content()->shownIsoCodes(), (QStringList{"RU", "AM", "BY", "KZ", "MD", "IL"}));
  QTest::keyClicks(content()->searchInput()->lineEdit(), QStringLiteral("77"));
  EXPECT_TRUE(content()->shownIsoCodes().isEmpty());
  EXPECT_NE(window_.findChild<QWidget*>(QStringLiteral("country-picker-empty")), nullptr);

  auto* close = window_.findChild<HalvorenSheetCloseButton*>(QStringLiteral("halvoren-sheet-close"));
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  clock_.flushMicrotasks();
  ASSERT_TRUE(picked.isReady());
  EXPECT_EQ(picked.result(), std::nullopt);
}

TEST_F(CountryPickerTest, RussianUiShowsRussianNamesAndSearchesThem) {
  window_.setLocale(QLocale(QLocale::Russian));
  foundation::SharedFuture<std::optional<Country>> picked(showCountryPickerSheet(&window_, std::nullopt));
  ASSERT_NE(content(), nullptr);
  content()->query().setText(QString::fromUtf8("арм"));
  EXPECT_EQ(content()->shownIsoCodes(), (QStringList{"AM"}));
  auto* row = window_.findChild<TapTarget*>(QStringLiteral("country-picker-row-AM"));
  ASSERT_NE(row, nullptr);
  row->tap();
  clock_.flushMicrotasks();
  ASSERT_TRUE(picked.isReady());
  ASSERT_TRUE(picked.result().has_value());
  EXPECT_EQ(picked.result()->isoCode, QStringLiteral("AM"));
  window_.setLocale(QLocale(QLocale::English));
}

}  // namespace
}  // namespace halvoren
