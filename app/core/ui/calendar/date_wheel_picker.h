// DateWheelPicker: the wheels of the date picker sheet: day, month and year for a date; those and hour and
// minute for a date and time; hour and minute for a time. Hours run 0–23, or 1–12 with an AM/PM wheel when
// the widget's locale writes times with a day period.
//
//   auto* wheels = new DateWheelPicker(DateWheelPicker::Mode::date, initial, minimum, maximum, this);
//   wheels->setOnChanged([this](const foundation::DateTime& value) { selected_ = value; });
//
// Turning a wheel moves to that local wall time; a value beyond the limits springs back to the nearest limit.
// Days follow the length of the chosen month (31 March turned to February shows 29 or 28). Months are written as
// they read after a day in the widget's language ("1 января"), and each wheel is read by screen readers under
// its name ("Day", "Month", …) with its current label as its value.
// UI thread only.
#pragma once

#include "foundation/time/date_time.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class WheelColumn;

class DateWheelPicker : public QWidget {
  Q_OBJECT

 public:
  enum class Mode { date, dateAndTime, time };

  DateWheelPicker(Mode mode, foundation::DateTime initial, std::optional<foundation::DateTime> minimum,
                  std::optional<foundation::DateTime> maximum, QWidget* parent = nullptr);

  void setOnChanged(std::function<void(const foundation::DateTime&)> onChanged) {
    onChanged_ = std::move(onChanged);
  }
  const foundation::DateTime& value() const { return value_; }
  bool uses24HourTime() const { return use24Hour_; }

  // The columns left to right, named "day", "month", "year", "hour", "minute", "period" (tests turn them).
  WheelColumn* column(const QString& name) const;

  QSize sizeHint() const override { return QSize(320, 216); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Fields {
    int year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
  };
  // The column keyed "halvoren-date-wheel-" + `key`, read by screen readers as `name`.
  WheelColumn* addColumn(const QString& key, int stretch, const QString& name);
  void syncColumns();
  void columnTurned();
  int firstYear() const;
  int lastYear() const;

  Mode mode_;
  foundation::DateTime value_;
  std::optional<foundation::DateTime> minimum_;
  std::optional<foundation::DateTime> maximum_;
  // The years the wheel of years spans, fixed when the picker is made: drawn from the value, they would move
  // with each turn of the years, and the wheel would show the year before the one picked.
  int yearsFrom_ = 0;
  int yearsTo_ = 0;
  bool use24Hour_ = true;
  std::function<void(const foundation::DateTime&)> onChanged_;
  WheelColumn* day_ = nullptr;
  WheelColumn* month_ = nullptr;
  WheelColumn* year_ = nullptr;
  WheelColumn* hour_ = nullptr;
  WheelColumn* minute_ = nullptr;
  WheelColumn* period_ = nullptr;
};

}  // namespace halvoren
