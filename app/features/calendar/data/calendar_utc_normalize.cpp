#include "app/features/calendar/data/calendar_utc_normalize.h"

#include <utility>

namespace halvoren {

namespace {

void toUtc(std::optional<foundation::DateTime>& value) {
  if (value) value = value->toUtc();
}

void toUtc(std::optional<QList<foundation::DateTime>>& values) {
  if (!values) return;
  QList<foundation::DateTime> utc;
  utc.reserve(values->size());
  for (const foundation::DateTime& value : *values) utc.append(value.toUtc());
  values = std::move(utc);
}

}  // namespace

std::optional<api::CalendarEventRecurrence> utcNormalizeRecurrence(
    std::optional<api::CalendarEventRecurrence> recurrence) {
  if (recurrence && recurrence->until && !recurrence->until->isUtc())
    recurrence->until = recurrence->until->toUtc();
  return recurrence;
}

api::CreateCalendarEventRequest utcNormalizeCreate(api::CreateCalendarEventRequest request) {
  request.startsAt = request.startsAt.toUtc();
  toUtc(request.endsAt);
  toUtc(request.recurrenceId);
  toUtc(request.registrationDeadline);
  toUtc(request.exdates);
  request.recurrence = utcNormalizeRecurrence(std::move(request.recurrence));
  return request;
}

api::UpdateCalendarEventRequest utcNormalizeUpdate(api::UpdateCalendarEventRequest request) {
  toUtc(request.startsAt);
  toUtc(request.endsAt);
  toUtc(request.registrationDeadline);
  toUtc(request.exdates);
  request.recurrence = utcNormalizeRecurrence(std::move(request.recurrence));
  return request;
}

}  // namespace halvoren
