// The dates of an event as its row, the event page's header and the key event banner write them, in the
// interface's locale: one full date for a one-day event ("June 5, 2026"), the start day and the full end date
// within one month ("5–7 June 2026"), the start month and day and the full end date across months or years
// ("May 30 – June 2, 2026"); formatEventDatesWithStartTime appends the local start time (", starts at 09:30")
// unless the event starts at midnight.
//
//   row->setDetails(formatEventDates(event, textsLocaleName(this)));
//   header->setWhen(formatEventDatesWithStartTime(event, EventsModuleStrings::of(this)));
//
// The first and last days are read as stored (year, month and day); the start time is converted to local
// time. Pure; UI thread (the formatters are not shared between threads).
#pragma once

#include "app/features/events/domain/event.h"
#include "app/l10n/events_module_strings.h"

#include <QtCore/QString>

namespace halvoren {

class AppLocalizations;

QString formatEventDates(const Event& event, const QString& localeName);
QString formatEventDatesWithStartTime(const Event& event, const EventsModuleStrings& localizations);

}  // namespace halvoren
