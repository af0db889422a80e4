#include "app/core/ui/profile_fields/birth_date_picker_sheet.h"

#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"
#include "app/core/utils/username_rules.h"
#include "app/l10n/profile_setup_strings.h"

namespace halvoren {

namespace {

// Noon keeps the calendar day whatever the time zone's offset.
foundation::DateTime atNoon(const QDate& date) {
  return foundation::DateTime::local(date.year(), date.month(), date.day(), 12);
}

}  // namespace

BirthDatePickerSheet::Limits BirthDatePickerSheet::limitsFor(const QDate& today, std::optional<QDate> initial,
                                                             int minAgeYears) {
  Limits limits;
  limits.minDate = QDate(1900, 1, 1);
  limits.maxDate = latestBirthDate(today, minAgeYears);
  QDate start = initial.value_or(latestBirthDate(today, kDefaultStartAgeYears));
  if (start > limits.maxDate) start = limits.maxDate;
  limits.selected = start;
  return limits;
}

QCoro::Task<std::optional<QDate>> BirthDatePickerSheet::show(QWidget* context, QDate today,
                                                             std::optional<QDate> initial, int minAgeYears) {
  const Limits limits = limitsFor(today, initial, minAgeYears);
  const QString title = ProfileSetupStrings::of(context).birthDatePickerTitle();
  const std::optional<foundation::DateTime> picked =
      co_await HalvorenDatePickerSheet::show(context, atNoon(limits.selected), HalvorenDatePickerMode::date,
                                             title, atNoon(limits.minDate), atNoon(limits.maxDate));
  if (!picked) co_return std::nullopt;
  co_return std::optional<QDate>(picked->toLocal().date());
}

}  // namespace halvoren
