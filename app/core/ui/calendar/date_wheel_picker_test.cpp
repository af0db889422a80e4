// The date wheels in each language: the month wheel writes a month as the language writes it after a day
// ("1 января", not "1 январь"), and screen readers hear each wheel by its name with its current label as its
// value: the text a reader says for a spin button ("2", "January", "2027"), and, for a wheel of numbers, the
// number itself rather than the row it stands on.
#include "app/core/ui/calendar/date_wheel_picker.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/calendar/wheel_column.h"
#include "app/core/ui/common/accessible_control.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/l10n/skeleton_date_format.h"

#include <QtCore/QLocale>
#include <QtGui/QAccessible>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

struct Language {
  const char* what;
  QLocale locale;
  QString code;
  QString januaryFirst;  // what the wheels read across for 1 January
  QStringList wheelNames;
};

const Language kLanguages[] = {
    {"English",
     QLocale(QLocale::English, QLocale::UnitedStates),
     u"en"_s,
     u"1 January 2027"_s,
     {u"Day"_s, u"Month"_s, u"Year"_s}},
    {"Russian",
     QLocale(QLocale::Russian, QLocale::Russia),
     u"ru"_s,
     u"1 января 2027"_s,
     {u"День"_s, u"Месяц"_s, u"Год"_s}},
};

// The date wheels set to 1 January 2027 in a window of the language's locale.
class DateWheelPickerTest : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    window_.setLocale(GetParam().locale);
    wheels_ = new DateWheelPicker(DateWheelPicker::Mode::date, DateTime::local(2027, 1, 1), std::nullopt,
                                  std::nullopt, &window_);
  }
  void TearDown() override { clearApplicationTheme(); }

  static QString currentLabel(const WheelColumn* column) {
    return column->items().value(column->currentIndex());
  }

  QWidget window_;
  DateWheelPicker* wheels_ = nullptr;  // owned by the window
};

TEST_P(DateWheelPickerTest, TheMonthIsWrittenAsTheLanguageWritesItAfterADay) {
  const Language& language = GetParam();
  const QStringList across = {currentLabel(wheels_->column(u"day"_s)),
                              currentLabel(wheels_->column(u"month"_s)),
                              currentLabel(wheels_->column(u"year"_s))};
  EXPECT_EQ(across.join(u' '), language.januaryFirst);
  // Every month as ICU writes it after a day in that language.
  const QStringList months = wheels_->column(u"month"_s)->items();
  ASSERT_EQ(months.size(), 12);
  for (int m = 1; m <= 12; ++m) {
    const QString written = SkeletonDateFormat(u"MMMMd"_s, language.code).format(QDate(2027, m, 1));
    EXPECT_TRUE(written.contains(months[m - 1]))
        << "month " << m << ": the wheel shows \"" << months[m - 1].toStdString() << "\", ICU writes \""
        << written.toStdString() << "\"";
  }
}

// What a reader takes as the wheel's value: its text as a full reader joins it, and the number of its value
// interface when it has one.
struct ReadValue {
  QString text;
  std::optional<double> number;
};

ReadValue readValue(QAccessibleInterface* node) {
  ReadValue read;
  if (QAccessibleTextInterface* text = node->textInterface()) read.text = testing::lineAsAReaderJoinsIt(text);
  if (QAccessibleValueInterface* value = node->valueInterface())
    read.number = value->currentValue().toDouble();
  return read;
}

TEST_P(DateWheelPickerTest, EachWheelIsReadByItsNameWithItsLabelAsItsValue) {
  const Language& language = GetParam();
  const QStringList keys = {u"day"_s, u"month"_s, u"year"_s};
  for (int i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i].toStdString());
    WheelColumn* column = wheels_->column(keys[i]);
    ASSERT_NE(column, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(column);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::SpinBox);
    EXPECT_EQ(node->text(QAccessible::Name), language.wheelNames[i]);
    EXPECT_EQ(node->text(QAccessible::Value), currentLabel(column));
    column->turnBy(1);
    EXPECT_EQ(node->text(QAccessible::Name), language.wheelNames[i]) << "the name stays as the wheel turns";
    EXPECT_EQ(node->text(QAccessible::Value), currentLabel(column)) << "the value follows the wheel";
    const ReadValue read = readValue(node);
    EXPECT_EQ(read.text, currentLabel(column)) << "a reader says the label shown";
    bool numeric = false;
    const int shown = currentLabel(column).toInt(&numeric);
    if (numeric) {
      EXPECT_EQ(read.number, std::optional<double>(shown)) << "a wheel of numbers gives the number shown";
    } else {
      EXPECT_EQ(read.number, std::optional<double>(column->currentIndex() + 1))
          << "a wheel of names gives the place of its row (the month's number)";
    }
  }
}

// Each turn picks the date the wheels show: the wheel of years stays on the year picked, turn after turn (it
// went back a row with each turn, showing 2027 while 2028 was picked).
TEST_P(DateWheelPickerTest, TheWheelsShowTheDateTheirTurnsPick) {
  struct Turn {
    const char* key;
    int rows;
    int year, month, day;
  };
  const Turn turns[] = {
      {"year", 1, 2028, 1, 1},  {"year", 1, 2029, 1, 1}, {"month", 1, 2029, 2, 1},
      {"year", -3, 2026, 2, 1}, {"day", 4, 2026, 2, 5},
  };
  for (const Turn& turn : turns) {
    SCOPED_TRACE(std::string(turn.key) + " by " + std::to_string(turn.rows));
    wheels_->column(QString::fromLatin1(turn.key))->turnBy(turn.rows);
    const foundation::DateTime picked = wheels_->value().toLocal();
    EXPECT_EQ(QList<int>({picked.year(), picked.month(), picked.day()}),
              QList<int>({turn.year, turn.month, turn.day}));
    EXPECT_EQ(currentLabel(wheels_->column(u"year"_s)), QString::number(turn.year));
    EXPECT_EQ(wheels_->column(u"month"_s)->currentIndex(), turn.month - 1);
    EXPECT_EQ(currentLabel(wheels_->column(u"day"_s)), QString::number(turn.day));
  }
}

// A turn of one wheel is told once, and of that wheel only: the picker then sets the other wheels to the rows
// they already stand on, which is no news (a reader was told the day twice, then the month and the year,
// on each turn of the day). Each wheel's turn is a change of its value, which a reader speaks as the wheel's
// text (a change of text alone it speaks only in a field being typed in: the month turned unheard).
TEST_P(DateWheelPickerTest, ATurnIsToldOnceAndOnlyOfTheWheelTurned) {
  window_.show();
  struct Told {
    QAccessible::Event type;
    QObject* about;
  };
  QList<Told> told;
  setAccessibleEventListener([&](QAccessibleEvent* event) {
    if (event->type() == QAccessible::ValueChanged || event->type() == QAccessible::TextUpdated)
      told.append({event->type(), event->object()});
  });
  for (const QString& key : {u"day"_s, u"month"_s, u"year"_s}) {
    SCOPED_TRACE(key.toStdString());
    WheelColumn* column = wheels_->column(key);
    ASSERT_NE(column, nullptr);
    told.clear();
    column->turnBy(1);
    QStringList about;
    int texts = 0;
    int values = 0;
    for (const Told& t : told) {
      about << t.about->objectName();
      if (t.type == QAccessible::TextUpdated) ++texts;
      if (t.type == QAccessible::ValueChanged) ++values;
    }
    EXPECT_EQ(texts, 1) << "told: " << about.join(u", "_s).toStdString();
    EXPECT_EQ(values, 1) << "the turn is no change of value; told: " << about.join(u", "_s).toStdString();
    for (const Told& t : told) {
      EXPECT_EQ(t.about, column) << "told of " << t.about->objectName().toStdString();
    }
    EXPECT_LE(told.size(), 2) << "told: " << about.join(u", "_s).toStdString();
  }
  setAccessibleEventListener(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, DateWheelPickerTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace
}  // namespace halvoren
