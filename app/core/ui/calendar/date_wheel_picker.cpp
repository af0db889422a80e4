#include "app/core/ui/calendar/date_wheel_picker.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/calendar/wheel_column.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/l10n/date_picker_strings.h"

#include <QtCore/QLocale>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>

#include <algorithm>

namespace halvoren {

namespace {
// The range of years offered when no limit is given.
constexpr int kYearsAround = 100;
constexpr double kBandRadius = 8;

QStringList numbers(int from, int to, bool twoDigits) {
  QStringList list;
  for (int n = from; n <= to; ++n)
    list << (twoDigits ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n));
  return list;
}

bool localeUsesDayPeriod(const QLocale& locale) {
  const QString format = locale.timeFormat(QLocale::ShortFormat);
  return format.contains(QLatin1Char('a')) || format.contains(QLatin1Char('A'));
}
}  // namespace

DateWheelPicker::DateWheelPicker(Mode mode, foundation::DateTime initial,
                                 std::optional<foundation::DateTime> minimum,
                                 std::optional<foundation::DateTime> maximum, QWidget* parent)
    : QWidget(parent), mode_(mode), value_(initial), minimum_(minimum), maximum_(maximum) {
  setObjectName(QStringLiteral("halvoren-date-wheels"));
  yearsFrom_ = minimum_ ? minimum_->toLocal().year() : value_.toLocal().year() - kYearsAround;
  yearsTo_ = maximum_ ? maximum_->toLocal().year() : value_.toLocal().year() + kYearsAround;
  use24Hour_ = !localeUsesDayPeriod(locale());
  const DatePickerStrings s = DatePickerStrings::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 0, 16, 0);
  row->setSpacing(0);
  if (mode_ != Mode::time) {
    day_ = addColumn(QStringLiteral("day"), 2, s.dateWheelDay());
    day_->setAlignment(Qt::AlignRight);
    month_ = addColumn(QStringLiteral("month"), 5, s.dateWheelMonth());
    // The month as it is written after a day ("1 января"), not as it is named alone ("январь").
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << locale().monthName(m, QLocale::LongFormat);
    month_->setItems(months);
    year_ = addColumn(QStringLiteral("year"), 3, s.dateWheelYear());
    year_->setItems(numbers(firstYear(), lastYear(), false));
  }
  if (mode_ != Mode::date) {
    hour_ = addColumn(QStringLiteral("hour"), 2, s.dateWheelHour());
    hour_->setItems(use24Hour_ ? numbers(0, 23, true)
                               : QStringList{QStringLiteral("12")} + numbers(1, 11, false));
    minute_ = addColumn(QStringLiteral("minute"), 2, s.dateWheelMinute());
    minute_->setItems(numbers(0, 59, true));
    if (!use24Hour_) {
      period_ = addColumn(QStringLiteral("period"), 2, s.dateWheelPeriod());
      period_->setItems({locale().amText(), locale().pmText()});
    }
  }
  syncColumns();
}

WheelColumn* DateWheelPicker::addColumn(const QString& key, int stretch, const QString& name) {
  auto* column = new WheelColumn(this);
  column->setObjectName(QStringLiteral("halvoren-date-wheel-") + key);
  column->setAccessibleName(name);
  column->setOnChanged([this](int) { columnTurned(); });
  static_cast<QHBoxLayout*>(layout())->addWidget(column, stretch);
  return column;
}

WheelColumn* DateWheelPicker::column(const QString& name) const {
  return findChild<WheelColumn*>(QStringLiteral("halvoren-date-wheel-") + name);
}

int DateWheelPicker::firstYear() const { return yearsFrom_; }

int DateWheelPicker::lastYear() const { return yearsTo_; }

void DateWheelPicker::syncColumns() {
  const foundation::DateTime local = value_.toLocal();
  if (day_) {
    day_->setItems(numbers(1, QDate(local.year(), local.month(), 1).daysInMonth(), false));
    day_->setCurrentIndex(local.day() - 1);
    month_->setCurrentIndex(local.month() - 1);
    year_->setCurrentIndex(local.year() - firstYear());
  }
  if (hour_) {
    hour_->setCurrentIndex(use24Hour_ ? local.hour() : local.hour() % 12);
    minute_->setCurrentIndex(local.minute());
    if (period_) period_->setCurrentIndex(local.hour() >= 12 ? 1 : 0);
  }
}

void DateWheelPicker::columnTurned() {
  const foundation::DateTime local = value_.toLocal();
  Fields f{local.year(), local.month(), local.day(), local.hour(), local.minute()};
  if (day_) {
    f.year = firstYear() + year_->currentIndex();
    f.month = month_->currentIndex() + 1;
    f.day = std::min(day_->currentIndex() + 1, QDate(f.year, f.month, 1).daysInMonth());
  }
  if (hour_) {
    f.hour =
        use24Hour_ ? hour_->currentIndex() : hour_->currentIndex() + (period_->currentIndex() == 1 ? 12 : 0);
    f.minute = minute_->currentIndex();
  }
  foundation::DateTime next = foundation::DateTime::local(f.year, f.month, f.day, f.hour, f.minute);
  if (minimum_ && next.isBefore(*minimum_)) next = minimum_->toLocal();
  if (maximum_ && next.isAfter(*maximum_)) next = maximum_->toLocal();
  value_ = next;
  syncColumns();
  if (onChanged_) onChanged_(value_);
}

void DateWheelPicker::paintEvent(QPaintEvent*) {
  // The band behind the middle row shows where the chosen value reads across all wheels.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF band(8, (height() - WheelColumn::kRowHeight) / 2, width() - 16, WheelColumn::kRowHeight);
  p.fillPath(roundedRect(band, kBandRadius), kitColors(this).fillTertiary);
}

}  // namespace halvoren
