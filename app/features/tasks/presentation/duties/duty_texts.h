// The texts the rotation screens write from duty data: a run moment ("March 5, 09:00" / "5 марта, 09:00"),
// an optional next run ("—" for none), the one-line summary of a schedule ("Weekly: Mon, Sun, 09:00"), the
// short name of a weekday number, and the name of a person by user id ("Member #12" when unknown).
//
//   const TasksDutiesStrings s = TasksDutiesStrings::of(this);
//   label->setText(dutyRecurrenceSummary(s, duty.recurrence));
//   next->setText(dutyNextRunLabel(s.localeName(), duty.nextRunAt));   // converted to local time
//
// Pure functions of their arguments (the formatters are cached per language); UI thread only.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/features/tasks/domain/duty_recurrence.h"
#include "app/l10n/tasks_duties_strings.h"

#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

class AppLocalizations;

// The day and full month name, ", " and the 24-hour time of `moment` as it is (no conversion).
QString dutyOccurrenceLabel(const QString& localeName, const foundation::DateTime& moment);
// "—" without a moment; else dutyOccurrenceLabel of the moment in local time.
QString dutyNextRunLabel(const QString& localeName, const std::optional<foundation::DateTime>& moment);
// The abbreviated weekday of 1 (Monday) … 7 (Sunday); numbers outside are clamped into that range.
QString dutyWeekdayShort(const QString& localeName, qint64 weekday);
// One line per preset; an unknown preset gives the time text alone.
QString dutyRecurrenceSummary(const TasksDutiesStrings& localizations, const DutyRecurrence& recurrence);
// The display name of `userId` among `people`, else "Member #" and the id.
QString dutyPersonName(const TasksDutiesStrings& localizations, const QHash<qint64, PickerPerson>& people,
                       qint64 userId);

}  // namespace halvoren
