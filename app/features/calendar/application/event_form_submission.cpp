#include "app/features/calendar/application/event_form_submission.h"

#include "app/features/calendar/domain/calendar_event_detail.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> formUnlessBlank(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QList<QString> formWeekdaysInWeekOrder(const QSet<QString>& weekdays) {
  QList<QString> ordered;
  for (const QString& code : eventWeekdayCodes()) {
    if (weekdays.contains(code)) ordered.append(code);
  }
  return ordered;
}

QList<qint64> formOffsetsOf(const QList<int>& offsets) {
  QList<qint64> sorted;
  sorted.reserve(offsets.size());
  for (int offset : offsets) sorted.append(offset);
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

bool formPresent(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

}  // namespace

api::CalendarEventRecurrence eventFormWithHorizon(api::CalendarEventRecurrence recurrence,
                                                  const EventFormState& state) {
  recurrence.until.reset();
  recurrence.count.reset();
  switch (state.recurrenceEnd) {
    case RecurrenceEnd::never:
      break;
    case RecurrenceEnd::until:
      recurrence.until = state.until;
      break;
    case RecurrenceEnd::count:
      recurrence.count = state.count;
      break;
  }
  return recurrence;
}

std::optional<api::CalendarEventRecurrence> eventFormRecurrence(const EventFormState& state) {
  api::CalendarEventRecurrence recurrence;
  recurrence.interval = 1;
  switch (state.recurrence) {
    case RecurrenceOption::none:
      return std::nullopt;
    case RecurrenceOption::weekly:
      recurrence.preset = u"WEEKLY"_s;
      recurrence.byWeekday = formWeekdaysInWeekOrder(state.weekdays);
      break;
    case RecurrenceOption::customWeekly:
      recurrence.preset = u"WEEKLY"_s;
      recurrence.interval = std::clamp(state.customWeeks, 2, 52);
      recurrence.byWeekday = formWeekdaysInWeekOrder(state.weekdays);
      break;
    case RecurrenceOption::monthlyDate:
      recurrence.preset = u"MONTHLY_DATE"_s;
      if (state.byMonthDay) recurrence.byMonthDay = *state.byMonthDay;
      break;
    case RecurrenceOption::monthly:
      recurrence.preset = u"MONTHLY_WEEKDAY"_s;
      recurrence.byWeekday = QList<QString>{state.monthlyWeekday.value_or(eventWeekdayOf(state.day.date()))};
      recurrence.monthWeek = state.monthWeek;
      break;
  }
  return eventFormWithHorizon(std::move(recurrence), state);
}

api::CreateCalendarEventRequest eventFormCreateRequest(const EventFormState& state, const QString& title) {
  api::CreateCalendarEventRequest request;
  request.title = title;
  request.description = formUnlessBlank(state.description);
  request.location = formUnlessBlank(state.location);
  request.startsAt = eventFormStartsAt(state);
  request.endsAt = eventFormEndsAt(state);
  request.allDay = state.allDay;
  if (!state.reminderOffsets.isEmpty()) request.reminderOffsetsMinutes = formOffsetsOf(state.reminderOffsets);
  request.recurrence = eventFormRecurrence(state);
  request.audience = state.audience.toVisibility();
  return request;
}

api::UpdateCalendarEventRequest eventFormUpdateRequest(const EventFormState& state, const QString& title) {
  api::UpdateCalendarEventRequest request;
  request.title = title;
  request.description = formUnlessBlank(state.description);
  request.location = formUnlessBlank(state.location);
  request.startsAt = eventFormStartsAt(state);
  request.endsAt = eventFormEndsAt(state);
  request.allDay = state.allDay;
  request.reminderOffsetsMinutes = formOffsetsOf(state.reminderOffsets);
  request.recurrence = eventFormRecurrence(state);
  request.audience = state.audience.toVisibility();
  return request;
}

CalendarEventPatch eventFormPatch(const EventFormState& state, const CalendarEventDetail& seed) {
  CalendarEventPatch patch;
  patch.clearDescription = formPresent(seed.description) && !formUnlessBlank(state.description);
  patch.clearLocation = formPresent(seed.location) && !formUnlessBlank(state.location);
  patch.clearEndsAt = seed.endsAt.has_value() && !eventFormEndsAt(state);
  patch.clearRecurrence = seed.recurrence.has_value() && state.recurrence == RecurrenceOption::none;
  patch.clearAudience = !EventAudience::fromVisibility(seed.audience).isNone() && state.audience.isNone();
  if (state.calendarId && *state.calendarId != seed.calendarId) patch.calendarId = state.calendarId;
  return patch;
}

}  // namespace halvoren
