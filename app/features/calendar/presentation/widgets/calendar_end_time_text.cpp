#include "app/features/calendar/presentation/widgets/calendar_end_time_text.h"

#include "app/l10n/skeleton_date_format.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString calendarEndTimeText(const foundation::DateTime& start, const foundation::DateTime& end,
                            const QString& localeName) {
  const foundation::DateTime localEnd = end.toLocal();
  QString text = SkeletonDateFormat(u"Hm"_s, localeName).format(localEnd.toQDateTime());
  const qint64 days = start.toLocal().date().daysTo(localEnd.date());
  if (days > 0) text += u" +"_s + QString::number(days);
  return text;
}

}  // namespace halvoren
