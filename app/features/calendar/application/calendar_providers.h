// The providers of one calendar event, the workspace's saved audiences and the event form's remembered
// choices:
// - calendarEventProvider(id): the event from the server (CalendarRepository::getEvent); the detail screen
//   invalidates it to reload;
// - workspaceAudiencesProvider: the saved audiences of the active workspace (all pages);
// - eventFormPrefsProvider: the remembered choices of the event form (EventFormPrefsRepository::load); the
//   form invalidates it after it recorded a create.
//
//   scope_.watch(calendarEventProvider(eventId), [this](const AsyncValue<CalendarEventDetail>& v) { show(v); });
//
// A failed request is its CalendarException. Auto-dispose; UI thread only.
#pragma once

#include "app/features/calendar/domain/calendar_event_detail.h"
#include "app/features/calendar/domain/event_form_prefs.h"
#include "app/features/calendar/domain/named_audience.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"

#include <QtCore/QList>

namespace halvoren {

extern const foundation::FutureFamily<CalendarEventDetail, qint64> calendarEventProvider;
extern const foundation::FutureProvider<QList<NamedAudience>> workspaceAudiencesProvider;
extern const foundation::FutureProvider<EventFormPrefs> eventFormPrefsProvider;

}  // namespace halvoren
