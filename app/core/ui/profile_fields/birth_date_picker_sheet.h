// BirthDatePickerSheet: the bottom sheet with a date wheel that returns a birth date no later than a minimum
// age allows (12 years by default; the family's child form passes 0). Cancel gives none, Done the date under
// the wheels.
//
//   std::optional<QDate> picked = co_await BirthDatePickerSheet::show(this, today, state.birthDate);
//   auto limits = BirthDatePickerSheet::limitsFor(QDate(2030, 6, 15), std::nullopt, 12);   // start
//   2005-06-15
//
// The limits are fixed when the sheet opens (a sheet left open over midnight keeps them). UI thread only; the
// awaiting coroutine checks its own lifetime after the await.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QDate>

#include <optional>

class QWidget;

namespace halvoren {

class BirthDatePickerSheet {
 public:
  static constexpr int kDefaultMinAgeYears = 12;
  static constexpr int kDefaultStartAgeYears = 25;

  struct Limits {
    QDate minDate;   // 1 January 1900
    QDate maxDate;   // today minus the minimum age (29 February rolls over to 1 March)
    QDate selected;  // the initial date, or 25 years before today; never after maxDate
    bool operator==(const Limits&) const = default;
  };

  static Limits limitsFor(const QDate& today, std::optional<QDate> initial,
                          int minAgeYears = kDefaultMinAgeYears);
  static QCoro::Task<std::optional<QDate>> show(QWidget* context, QDate today, std::optional<QDate> initial,
                                                int minAgeYears = kDefaultMinAgeYears);
};

}  // namespace halvoren
