#include "app/features/calendar/presentation/form/event_form_texts.h"

#include "app/l10n/calendar_form_strings.h"
#include "app/l10n/skeleton_date_format.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;

std::optional<QString> eventFormDurationLabel(const CalendarFormStrings& s, std::optional<int> minutes) {
  if (!minutes || *minutes <= 0) return std::nullopt;
  const int hours = *minutes / 60;
  const int rest = *minutes % 60;
  QStringList parts;
  if (hours > 0) parts.append(s.calendarFormDurationHours(hours));
  if (rest > 0) parts.append(s.calendarFormDurationMinutes(rest));
  return parts.join(u' ');
}

QString eventFormPresetMeta(const CalendarFormStrings& s, std::optional<int> durationMinutes,
                            std::optional<int> startMinutesOfDay, bool allDay, const QString& calendarName,
                            const QString& localeName) {
  QStringList parts;
  if (allDay) {
    parts.append(s.calendarFormAllDay());
  } else if (startMinutesOfDay && *startMinutesOfDay >= 0 && *startMinutesOfDay < 24 * 60) {
    const QTime start(*startMinutesOfDay / 60, *startMinutesOfDay % 60);
    parts.append(SkeletonDateFormat(u"Hm"_s, localeName).format(QDateTime(QDate(2000, 1, 1), start)));
  }
  if (const std::optional<QString> duration = eventFormDurationLabel(s, durationMinutes))
    parts.append(*duration);
  parts.append(calendarName);
  parts.removeAll(QString());
  return parts.join(u" · "_s);
}

}  // namespace halvoren
