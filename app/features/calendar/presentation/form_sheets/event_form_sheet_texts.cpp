#include "app/features/calendar/presentation/form_sheets/event_form_sheet_texts.h"

#include "app/features/calendar/domain/event_form_state.h"
#include "app/features/calendar/presentation/widgets/calendar_recurrence_texts.h"
#include "app/l10n/calendar_sheets_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString repeatOptionSummary(const CalendarSheetsStrings& texts, const EventFormState& state) {
  const CalendarSheetsStrings s(texts);
  switch (state.recurrence) {
    case RecurrenceOption::none:
      return s.calendarSheetsRepeatNever();
    case RecurrenceOption::weekly:
      return s.calendarSheetsRepeatWeekly();
    case RecurrenceOption::monthlyDate:
      return s.calendarSheetsSummaryMonthDay(state.effectiveMonthDay());
    case RecurrenceOption::monthly:
      return monthlyWeekdayOptionLabel(texts, state);
    case RecurrenceOption::customWeekly:
      return s.calendarRepeatEveryNWeeks(state.customWeeks);
  }
  return s.calendarSheetsRepeatNever();
}

QString monthlyWeekdayOptionLabel(const CalendarSheetsStrings& texts, const EventFormState& state) {
  const CalendarSheetsStrings s(texts);
  const QString code = state.monthlyWeekday.value_or(eventWeekdayOf(state.day.date()));
  const QString weekday = repeatWeekdayShortName(code, texts.localeName());
  if (state.monthWeek == -1) return s.calendarSheetsSummaryLastWeek(weekday);
  return s.calendarSheetsSummaryWeek(state.monthWeek, weekday);
}

QString reminderOptionLabel(const CalendarSheetsStrings& texts, int minutes) {
  const CalendarSheetsStrings s(texts);
  switch (minutes) {
    case 0:
      return s.calendarSheetsReminderAtTime();
    case 5:
      return s.calendarSheetsReminder5();
    case 15:
      return s.calendarSheetsReminder15();
    case 30:
      return s.calendarSheetsReminder30();
    case 60:
      return s.calendarSheetsReminder60();
    case 120:
      return s.calendarSheetsReminder120();
    case 1440:
      return s.calendarSheetsReminder1440();
    case 2880:
      return s.calendarSheetsReminder2880();
    case 10080:
      return s.calendarSheetsReminder10080();
    default:
      return s.calendarSheetsReminderMinutes(minutes);
  }
}

}  // namespace halvoren
