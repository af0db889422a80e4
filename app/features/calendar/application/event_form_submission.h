// What the event form sends: the recurrence record of its repeat choice and end of repetition, and the create
// and update requests built from its draft, all in local time (the repository converts to UTC when sending).
//
//   api::CreateCalendarEventRequest create = eventFormCreateRequest(state, state.title.trimmed());
//   api::UpdateCalendarEventRequest update = eventFormUpdateRequest(state, title);
//   const CalendarEventPatch patch = eventFormPatch(state, *seed);       // clears sent as JSON null
//
// Pure functions of values; any thread.
#pragma once

#include "app/features/calendar/domain/event_form_state.h"

#include "app/features/calendar/data/calendar_repository.h"

#include "halvoren_api/model/calendars_models.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct CalendarEventDetail;

// The recurrence of the repeat choice with the end of repetition applied; none for "does not repeat".
// Weekdays are listed Monday first whatever order they were picked in.
std::optional<api::CalendarEventRecurrence> eventFormRecurrence(const EventFormState& state);
// `recurrence` with until or count set by the form's end of repetition (neither for never).
api::CalendarEventRecurrence eventFormWithHorizon(api::CalendarEventRecurrence recurrence,
                                                  const EventFormState& state);

// `title` is the trimmed title. Blank description and location, an event without end, no repetition and no
// audience send no key; no reminders send none on a create.
api::CreateCalendarEventRequest eventFormCreateRequest(const EventFormState& state, const QString& title);
// As the create request, except that no reminders send an empty list, so that cleared reminders are cleared.
api::UpdateCalendarEventRequest eventFormUpdateRequest(const EventFormState& state, const QString& title);

// What the update must clear beyond its request, because the member removed a value the event had (the
// description, location, end, repetition or audience), and the new calendar when the draft's differs. A
// partial update leaves an absent key as it was on the server, so without the patch the change would be
// lost while the save reports success.
CalendarEventPatch eventFormPatch(const EventFormState& state, const CalendarEventDetail& seed);

}  // namespace halvoren
