// HalvorenDatePickerSheet: the bottom popup that picks a date, a date and time, or a time on wheels, with
// Cancel and Done and, when the caller asks, an action that clears the value.
//
//   std::optional<DateTime> due = co_await HalvorenDatePickerSheet::show(this, now,
//   HalvorenDatePickerMode::date); auto ends = co_await HalvorenDatePickerSheet::showClearable(this, start,
//   HalvorenDatePickerMode::time,
//                                                               u"Ends"_s, u"Remove end time"_s);
//   if (ends && std::holds_alternative<HalvorenDatePickerCleared>(*ends)) clearEnd();
//
// Cancel, a tap on the backdrop and Escape give nothing. The sheet holds only the moment under the wheels;
// the caller owns the value. UI thread only; the awaiting coroutine checks its own lifetime after the await.
#pragma once

#include "app/core/motion/clock_animation.h"
#include "app/core/ui/calendar/date_wheel_picker.h"

#include "foundation/time/date_time.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>
#include <variant>

namespace halvoren {

using HalvorenDatePickerMode = DateWheelPicker::Mode;

struct HalvorenDatePicked {
  foundation::DateTime value;
  bool operator==(const HalvorenDatePicked&) const = default;
};
struct HalvorenDatePickerCleared {
  bool operator==(const HalvorenDatePickerCleared&) const = default;
};
using HalvorenDatePickerResult = std::variant<HalvorenDatePicked, HalvorenDatePickerCleared>;

class HalvorenDatePickerSheet : public QWidget {
  Q_OBJECT

 public:
  HalvorenDatePickerSheet(HalvorenDatePickerMode mode, foundation::DateTime initial,
                          std::optional<foundation::DateTime> minimum,
                          std::optional<foundation::DateTime> maximum, std::optional<QString> title,
                          std::optional<QString> clearActionLabel, QWidget* parent = nullptr);

  static QCoro::Task<std::optional<foundation::DateTime>> show(
      QWidget* context, foundation::DateTime initial, HalvorenDatePickerMode mode,
      std::optional<QString> title = std::nullopt, std::optional<foundation::DateTime> minimum = std::nullopt,
      std::optional<foundation::DateTime> maximum = std::nullopt);

  static QCoro::Task<std::optional<HalvorenDatePickerResult>> showClearable(
      QWidget* context, foundation::DateTime initial, HalvorenDatePickerMode mode,
      std::optional<QString> title = std::nullopt, std::optional<QString> clearActionLabel = std::nullopt,
      std::optional<foundation::DateTime> minimum = std::nullopt,
      std::optional<foundation::DateTime> maximum = std::nullopt);

  // Where the wheels start: `initial` raised to `minimum`, then lowered to `maximum`.
  static foundation::DateTime initialSelection(const foundation::DateTime& initial,
                                               const std::optional<foundation::DateTime>& minimum,
                                               const std::optional<foundation::DateTime>& maximum);

  const foundation::DateTime& selected() const { return selected_; }
  // How far the popup has slid up into place (0 to 1).
  double slideProgress() const;
  DateWheelPicker* wheels() const { return wheels_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void finish(std::optional<HalvorenDatePickerResult> result);

  foundation::DateTime selected_;
  DateWheelPicker* wheels_ = nullptr;
  std::unique_ptr<ClockAnimation> slide_;
};

}  // namespace halvoren
