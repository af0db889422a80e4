#include "app/features/chat/presentation/list_rows/chat_row_time_label.h"

namespace halvoren {

namespace {

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

QString chatRowTimeLabel(const foundation::DateTime& time, const foundation::DateTime& now,
                         const QString& yesterday) {
  const foundation::DateTime local = time.toLocal();
  const foundation::DateTime today = now.toLocal();
  const QDate day(local.year(), local.month(), local.day());
  const QDate todayDate(today.year(), today.month(), today.day());
  const qint64 days = day.daysTo(todayDate);
  if (days <= 0) return twoDigits(local.hour()) + u':' + twoDigits(local.minute());
  if (days == 1) return yesterday;
  const QString dayMonth = twoDigits(local.day()) + u'.' + twoDigits(local.month());
  if (local.year() == today.year()) return dayMonth;
  return dayMonth + u'.' + twoDigits(local.year() % 100);
}

}  // namespace halvoren
