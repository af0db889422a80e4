// The schedule editor: the preset pills, the steppers' bounds, the weekday pills in both languages and the
// time row with its picker.
#include "app/features/tasks/presentation/duties/recurrence_editor.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/features/tasks/presentation/duties/duty_stepper_row.h"

#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

QCoro::Task<std::optional<foundation::DateTime>> answerWith(std::optional<foundation::DateTime> answer) {
  co_return answer;
}

class RecurrenceEditorTest : public ::testing::Test {
 protected:
  RecurrenceEditorTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~RecurrenceEditorTest() override {
    window_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  // The editor over `start`; each reported schedule is stored and handed back, as the form does.
  void open(DutyRecurrence start, const QString& language = u"en"_s) {
    window_ = std::make_unique<QWidget>();
    window_->setLocale(QLocale(language));
    window_->resize(420, 400);
    value_ = start;
    editor_ = new RecurrenceEditor(
        start,
        [this](DutyRecurrence next) {
          ++reports_;
          value_ = next;
          editor_->setValue(next);
        },
        window_.get());
    editor_->resize(420, 400);
    editor_->setTimePicker([this](QWidget*, foundation::DateTime initial, QString title) {
      pickerOpenedAt_ = initial;
      pickerTitle_ = title;
      return answerWith(pickerAnswer_ ? pickerAnswer_ : std::optional<foundation::DateTime>(initial));
    });
    window_->show();
    foundation::testing::settleUi();
  }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    return foundation::testing::findShownKey<W>(*window_, key);
  }
  void click(QWidget* w) {
    foundation::testing::clickCentre(w);
    foundation::testing::settleUi();
  }
  void click(const QString& key) { click(find(key)); }
  DutyStepperRow* stepper(const QString& key) const { return find<DutyStepperRow>(key); }

  std::unique_ptr<QWidget> window_;
  RecurrenceEditor* editor_ = nullptr;
  DutyRecurrence value_;
  int reports_ = 0;
  std::optional<foundation::DateTime> pickerAnswer_;
  std::optional<foundation::DateTime> pickerOpenedAt_;
  QString pickerTitle_;
};

TEST_F(RecurrenceEditorTest, TheIntervalStepperStartsAtTwoAndStopsAtOneAndAt365) {
  open(DutyRecurrence{.preset = u"DAILY"_s, .atTime = u"09:00"_s});
  EXPECT_EQ(stepper(u"duty-interval-stepper"_s), nullptr);
  click(u"duty-preset-EVERY_N_DAYS"_s);
  ASSERT_NE(stepper(u"duty-interval-stepper"_s), nullptr);
  EXPECT_EQ(stepper(u"duty-interval-stepper"_s)->value(), 2);
  EXPECT_EQ(value_.interval, 2);
  click(stepper(u"duty-interval-stepper"_s)->minusButton());
  EXPECT_EQ(value_.interval, 1);
  EXPECT_FALSE(stepper(u"duty-interval-stepper"_s)->minusButton()->hasAction());
  const int before = reports_;
  click(stepper(u"duty-interval-stepper"_s)->minusButton());
  EXPECT_EQ(reports_, before);
  EXPECT_EQ(value_.interval, 1);

  editor_->setValue(DutyRecurrence{.preset = u"EVERY_N_DAYS"_s, .atTime = u"09:00"_s, .interval = 364});
  click(stepper(u"duty-interval-stepper"_s)->plusButton());
  EXPECT_EQ(value_.interval, 365);
  EXPECT_FALSE(stepper(u"duty-interval-stepper"_s)->plusButton()->hasAction());
  EXPECT_TRUE(stepper(u"duty-interval-stepper"_s)->minusButton()->hasAction());
}

TEST_F(RecurrenceEditorTest, TheDayOfMonthStepperStopsAtOneAndAt31) {
  open(DutyRecurrence{.preset = u"MONTHLY_DAY"_s, .atTime = u"09:00"_s, .byMonthDay = 31});
  DutyStepperRow* day = stepper(u"duty-monthday-stepper"_s);
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->value(), 31);
  EXPECT_FALSE(day->plusButton()->hasAction());
  click(day->minusButton());
  EXPECT_EQ(value_.byMonthDay, 30);

  editor_->setValue(DutyRecurrence{.preset = u"MONTHLY_DAY"_s, .atTime = u"09:00"_s});
  EXPECT_EQ(stepper(u"duty-monthday-stepper"_s)->value(), 1);
  EXPECT_FALSE(stepper(u"duty-monthday-stepper"_s)->minusButton()->hasAction());
  click(stepper(u"duty-monthday-stepper"_s)->plusButton());
  EXPECT_EQ(value_.byMonthDay, 2);
}

TEST_F(RecurrenceEditorTest, WeekdayPillsRunFromMondayToSundayAndToggle) {
  for (const QString& language : {u"en"_s, u"ru"_s}) {
    SCOPED_TRACE(language.toStdString());
    open(DutyRecurrence{.preset = u"WEEKLY"_s, .atTime = u"09:00"_s, .byWeekday = {1, 3}}, language);
    // Reading order (row, then column) is Monday first and Sunday last in both languages.
    QList<int> order;
    for (int day = 1; day <= 7; ++day) {
      QWidget* pill = find(u"duty-weekday-"_s + QString::number(day));
      ASSERT_NE(pill, nullptr) << day;
      const QPoint at = pill->mapTo(window_.get(), QPoint());
      order << at.y() * 10000 + at.x();
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    auto* pills = qobject_cast<HalvorenChoicePills*>(find(u"duty-weekday-1"_s)->parentWidget());
    ASSERT_NE(pills, nullptr);
    EXPECT_TRUE(pills->isSelected(u"1"_s));
    EXPECT_FALSE(pills->isSelected(u"2"_s));
    click(u"duty-weekday-5"_s);
    EXPECT_EQ(value_.byWeekday, (QList<qint64>{1, 3, 5}));
    click(u"duty-weekday-3"_s);
    EXPECT_EQ(value_.byWeekday, (QList<qint64>{1, 5}));
    // Leaving for "Every day" and coming back starts from Sunday alone.
    click(u"duty-preset-DAILY"_s);
    EXPECT_EQ(find(u"duty-weekday-1"_s), nullptr);
    click(u"duty-preset-WEEKLY"_s);
    EXPECT_EQ(value_.byWeekday, QList<qint64>{7});
  }
}

TEST_F(RecurrenceEditorTest, TheTimeRowOpensThePickerAtTheStoredTimeAndStoresTwoDigits) {
  open(DutyRecurrence{.preset = u"DAILY"_s, .atTime = u"7:5"_s, .timezone = u"Europe/Moscow"_s});
  auto* row = find<HalvorenFormRow>(u"duty-time-row"_s);
  ASSERT_NE(row, nullptr);
  click(row);
  ASSERT_TRUE(pickerOpenedAt_.has_value());
  EXPECT_EQ(pickerOpenedAt_->toLocal().hour(), 7);
  EXPECT_EQ(pickerOpenedAt_->toLocal().minute(), 5);
  EXPECT_EQ(pickerTitle_, u"Time"_s);
  // Confirmed unchanged: stored with two digits each, the time zone carried over.
  EXPECT_EQ(value_.atTime, u"07:05"_s);
  EXPECT_EQ(value_.timezone, u"Europe/Moscow"_s);

  editor_->setValue(DutyRecurrence{.preset = u"DAILY"_s, .atTime = u"late"_s});
  pickerAnswer_ = foundation::DateTime::local(2026, 1, 1, 21, 40);
  foundation::testing::runTask(editor_->pickTime());
  EXPECT_EQ(pickerOpenedAt_->toLocal().hour(), 9);
  EXPECT_EQ(pickerOpenedAt_->toLocal().minute(), 0);
  EXPECT_EQ(value_.atTime, u"21:40"_s);
}

TEST_F(RecurrenceEditorTest, ADismissedPickerReportsNothing) {
  open(DutyRecurrence{.preset = u"DAILY"_s, .atTime = u"25:99"_s});
  editor_->setTimePicker([this](QWidget*, foundation::DateTime initial, QString) {
    pickerOpenedAt_ = initial;
    return answerWith(std::nullopt);
  });
  foundation::testing::runTask(editor_->pickTime());
  EXPECT_EQ(pickerOpenedAt_->toLocal().hour(), 23);
  EXPECT_EQ(pickerOpenedAt_->toLocal().minute(), 59);
  EXPECT_EQ(reports_, 0);
  EXPECT_EQ(value_.atTime, u"25:99"_s);
}

}  // namespace
}  // namespace halvoren
