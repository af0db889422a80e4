// EventFormScreen: the pickers of date, start, end and end date (the date picker sheet) and of the calendar.
// The rest of the form is in event_form_screen.cpp.
#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"
#include "app/features/calendar/presentation/form/event_form_parts.h"
#include "app/features/calendar/presentation/form/event_form_screen.h"
#include "app/features/calendar/presentation/form_sheets/event_calendar_picker_sheet.h"
#include "app/l10n/calendar_form_strings.h"

#include <QtCore/QPointer>
#include <QtCore/QTime>

namespace halvoren {

namespace {

foundation::DateTime timeSeed(const QTime& time) {
  return foundation::DateTime::local(2000, 1, 1, time.hour(), time.minute());
}

QTime timeOfPick(const foundation::DateTime& picked) { return QTime(picked.hour(), picked.minute()); }

}  // namespace

QCoro::Task<> EventFormScreen::pickDate() {
  QPointer<EventFormScreen> self(this);
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  const foundation::DateTime now = scope_.read(eventFormClockProvider)();
  const std::optional<foundation::DateTime> minimum = foundation::DateTime::local(now.year() - 1, 1, 1);
  const std::optional<foundation::DateTime> maximum = foundation::DateTime::local(now.year() + 5, 1, 1);
  const foundation::DateTime initial = controller()->state().day;
  const std::optional<QString> title = s.calendarFormDate();
  const std::optional<foundation::DateTime> picked = co_await HalvorenDatePickerSheet::show(
      self, initial, HalvorenDatePickerMode::date, title, minimum, maximum);
  if (!self || !picked) co_return;
  self->controller()->setDay(*picked);
}

QCoro::Task<> EventFormScreen::pickStart() {
  QPointer<EventFormScreen> self(this);
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  const foundation::DateTime initial = timeSeed(controller()->state().startTime);
  const std::optional<QString> title = s.calendarFormStarts();
  const std::optional<foundation::DateTime> picked =
      co_await HalvorenDatePickerSheet::show(self, initial, HalvorenDatePickerMode::time, title);
  if (!self || !picked) co_return;
  self->controller()->setStartTime(timeOfPick(*picked));
}

QCoro::Task<> EventFormScreen::pickEnd() {
  QPointer<EventFormScreen> self(this);
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  const EventFormState& state = controller()->state();
  const foundation::DateTime initial = timeSeed(state.endTime.value_or(state.startTime));
  const std::optional<QString> title = s.calendarFormEnds();
  const std::optional<QString> clear =
      state.endTime ? std::optional<QString>(s.calendarFormRemoveEndTime()) : std::nullopt;
  const std::optional<HalvorenDatePickerResult> picked = co_await HalvorenDatePickerSheet::showClearable(
      self, initial, HalvorenDatePickerMode::time, title, clear);
  if (!self || !picked) co_return;
  if (const auto* value = std::get_if<HalvorenDatePicked>(&*picked)) {
    self->controller()->setEndTime(timeOfPick(value->value));
  } else {
    self->controller()->setEndTime(std::nullopt);
  }
}

QCoro::Task<> EventFormScreen::pickEndDate() {
  QPointer<EventFormScreen> self(this);
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  const EventFormState& state = controller()->state();
  const foundation::DateTime now = scope_.read(eventFormClockProvider)();
  const foundation::DateTime endDay = state.effectiveEndDay();
  const foundation::DateTime initial = endDay.isBefore(state.day) ? state.day : endDay;
  const std::optional<foundation::DateTime> minimum = state.day;
  const std::optional<foundation::DateTime> maximum = foundation::DateTime::local(now.year() + 5, 1, 1);
  const std::optional<QString> title = s.calendarFormEndDate();
  const std::optional<foundation::DateTime> picked = co_await HalvorenDatePickerSheet::show(
      self, initial, HalvorenDatePickerMode::date, title, minimum, maximum);
  if (!self || !picked) co_return;
  self->controller()->setEndDay(*picked);
}

QCoro::Task<> EventFormScreen::pickCalendar() {
  QPointer<EventFormScreen> self(this);
  QList<Calendar> offered;
  for (const Calendar& calendar : parts_->calendars.value_or(QList<Calendar>())) {
    if (!calendar.isArchived) offered.append(calendar);
  }
  QSet<qint64> writableIds;
  for (const Calendar& calendar : writableCalendars()) writableIds.insert(calendar.id);
  std::weak_ptr<EventFormController> weak = controller();
  const std::optional<qint64> current = controller()->state().calendarId;
  co_await showEventCalendarPickerSheet(
      self, std::move(offered),
      [weak](qint64 calendarId) {
        if (auto c = weak.lock()) c->setCalendar(calendarId);
      },
      current, std::move(writableIds));
}

}  // namespace halvoren
