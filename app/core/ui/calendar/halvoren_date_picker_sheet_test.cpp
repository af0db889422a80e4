#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/calendar/wheel_column.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/overlay/modal_route.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/time/time_testing.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using Mode = HalvorenDatePickerMode;

TEST(DatePickerInitialSelectionTest, RaisedToTheMinimumThenLoweredToTheMaximum) {
  const DateTime a = DateTime::local(2024, 1, 10);
  const DateTime b = DateTime::local(2024, 1, 20);
  const DateTime c = DateTime::local(2024, 1, 30);
  EXPECT_EQ(HalvorenDatePickerSheet::initialSelection(a, b, c), b);
  EXPECT_EQ(HalvorenDatePickerSheet::initialSelection(c, a, b), b);
  EXPECT_EQ(HalvorenDatePickerSheet::initialSelection(b, a, c), b);
  EXPECT_EQ(HalvorenDatePickerSheet::initialSelection(a, std::nullopt, std::nullopt), a);
  EXPECT_EQ(HalvorenDatePickerSheet::initialSelection(c, a, std::nullopt), c);
}

class DatePickerTest : public ::testing::Test {
 protected:
  DatePickerTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(400, 800);
    window_.show();
  }
  ~DatePickerTest() override {
    for (auto* route : window_.findChildren<ModalRoute*>()) route->close();
    clock_.flushMicrotasks();
    clearApplicationTheme();
  }

  KitTextButton* button(const char* key) {
    return window_.findChild<KitTextButton*>(QString::fromLatin1(key));
  }
  WheelColumn* wheel(const char* name) {
    return window_.findChild<WheelColumn*>(QStringLiteral("halvoren-date-wheel-") +
                                           QString::fromLatin1(name));
  }
  template <typename T>
  T resultOf(foundation::SharedFuture<T>& future) {
    clock_.flushMicrotasks();
    EXPECT_TRUE(future.isReady());
    return future.isReady() ? future.result() : T{};
  }

  foundation::ScopedTimeZone zone_{"Europe/Berlin"};
  foundation::FakeClock clock_;
  QWidget window_;
};

TEST_F(DatePickerTest, DoneWithoutTurningReturnsTheMinimumWhenTheInitialIsEarlier) {
  const DateTime minimum = DateTime::local(2024, 3, 10, 9, 30);
  foundation::SharedFuture<std::optional<DateTime>> picked(HalvorenDatePickerSheet::show(
      &window_, DateTime::local(2024, 3, 1), Mode::date, std::nullopt, minimum));
  EXPECT_EQ(button("halvoren-date-picker-clear"), nullptr) << "show never offers the clear action";
  auto* sheet = window_.findChild<HalvorenDatePickerSheet*>();
  EXPECT_GE(sheet->geometry().top(), window_.height() - 1) << "slides up from below the bottom edge";
  clock_.advance(std::chrono::milliseconds(250));
  EXPECT_EQ(sheet->geometry().bottom(), window_.height() - 1);
  QTest::mouseClick(button("halvoren-date-picker-done"), Qt::LeftButton);
  EXPECT_EQ(resultOf(picked), minimum);
}

TEST_F(DatePickerTest, CancelBackdropAndEscapeGiveNothing) {
  const std::function<void()> dismissals[] = {
      [&] { QTest::mouseClick(button("halvoren-date-picker-cancel"), Qt::LeftButton); },
      [&] { QTest::mouseClick(window_.findChild<ModalRoute*>(), Qt::LeftButton, {}, QPoint(200, 20)); },
      [&] { QTest::keyClick(window_.findChild<ModalRoute*>(), Qt::Key_Escape); },
  };
  for (const auto& dismiss : dismissals) {
    foundation::SharedFuture<std::optional<HalvorenDatePickerResult>> result(
        HalvorenDatePickerSheet::showClearable(&window_, DateTime::local(2024, 3, 1), Mode::time,
                                               QStringLiteral("Ends"), QStringLiteral("Remove end time")));
    dismiss();
    EXPECT_EQ(resultOf(result), std::nullopt);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window_.findChild<ModalRoute*>(), nullptr) << "the popup is gone";
  }
}

TEST_F(DatePickerTest, ClearGivesClearedAndDoneGivesTheTurnedValue) {
  foundation::SharedFuture<std::optional<HalvorenDatePickerResult>> cleared(
      HalvorenDatePickerSheet::showClearable(&window_, DateTime::local(2024, 3, 1, 18), Mode::time,
                                             QStringLiteral("Ends"), QStringLiteral("Remove end time")));
  EXPECT_EQ(window_.findChild<KitLabel*>(QStringLiteral("halvoren-date-picker-title"))->text(),
            QStringLiteral("Ends"));
  QTest::mouseClick(button("halvoren-date-picker-clear"), Qt::LeftButton);
  EXPECT_EQ(resultOf(cleared), HalvorenDatePickerResult(HalvorenDatePickerCleared{}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  foundation::SharedFuture<std::optional<HalvorenDatePickerResult>> picked(
      HalvorenDatePickerSheet::showClearable(&window_, DateTime::local(2024, 3, 1, 18, 15),
                                             Mode::dateAndTime));
  EXPECT_EQ(button("halvoren-date-picker-clear"), nullptr) << "no label, no clear action";
  wheel("minute")->turnBy(15);
  wheel("day")->turnBy(30);  // 31 March: the day Berlin moves its clocks forward
  QTest::mouseClick(button("halvoren-date-picker-done"), Qt::LeftButton);
  EXPECT_EQ(resultOf(picked),
            HalvorenDatePickerResult(HalvorenDatePicked{DateTime::local(2024, 3, 31, 18, 30)}));
}

TEST_F(DatePickerTest, WheelsKeepTheDayInTheMonthAndTheValueWithinTheLimits) {
  const DateTime maximum = DateTime::local(2024, 4, 10);
  foundation::SharedFuture<std::optional<DateTime>> picked(HalvorenDatePickerSheet::show(
      &window_, DateTime::local(2024, 1, 31), Mode::date, std::nullopt, std::nullopt, maximum));
  wheel("month")->turnBy(1);
  EXPECT_EQ(wheel("day")->items().size(), 29) << "February 2024";
  EXPECT_EQ(wheel("day")->currentIndex(), 28) << "31 January turned to February is the 29th";
  wheel("month")->turnBy(5);  // July is beyond the maximum: springs back to it
  EXPECT_EQ(wheel("month")->currentIndex(), 3);
  EXPECT_EQ(wheel("day")->currentIndex(), 9);
  QTest::mouseClick(button("halvoren-date-picker-done"), Qt::LeftButton);
  EXPECT_EQ(resultOf(picked), maximum);
}

TEST_F(DatePickerTest, TitleByModeInTheWindowLanguage) {
  struct Case {
    Mode mode;
    QLocale locale;
    const char* title;
  };
  const Case cases[] = {
      {Mode::date, QLocale(QLocale::English), "Date"},
      {Mode::dateAndTime, QLocale(QLocale::English), "Date & time"},
      {Mode::time, QLocale(QLocale::English), "Time"},
      {Mode::date, QLocale(QLocale::Russian), "Дата"},
      {Mode::dateAndTime, QLocale(QLocale::Russian), "Дата и время"},
      {Mode::time, QLocale(QLocale::Russian), "Время"},
  };
  for (const auto& c : cases) {
    window_.setLocale(c.locale);
    foundation::SharedFuture<std::optional<DateTime>> picked(
        HalvorenDatePickerSheet::show(&window_, DateTime::local(2024, 3, 1), c.mode));
    EXPECT_EQ(window_.findChild<KitLabel*>(QStringLiteral("halvoren-date-picker-title"))->text(),
              QString::fromUtf8(c.title));
    QTest::mouseClick(button("halvoren-date-picker-cancel"), Qt::LeftButton);
    clock_.flushMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace halvoren
