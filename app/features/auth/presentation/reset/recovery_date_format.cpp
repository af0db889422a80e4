#include "app/features/auth/presentation/reset/recovery_date_format.h"

#include "app/l10n/skeleton_date_format.h"

#include <unicode/datefmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace halvoren {

namespace {

QString fromIcu(const icu::UnicodeString& text) {
  return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

UDate localWallClockAsUtc(const QDateTime& local) {
  // Formatters below run in UTC, so the wall-clock fields of the local time are handed over as a UTC instant.
  const QDateTime wall(local.date(), local.time(), Qt::UTC);
  return static_cast<UDate>(wall.toMSecsSinceEpoch());
}

}  // namespace

QString mediumDateAndTime(const foundation::DateTime& instant, const QString& localeName) {
  const icu::Locale locale(localeName.toLatin1().constData());
  std::unique_ptr<icu::DateFormat> date(
      icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, locale));
  std::unique_ptr<icu::DateFormat> time(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
  const QDateTime local = instant.toLocal().toQDateTime();
  if (!date || !time) return local.toString(QStringLiteral("yyyy-MM-dd, HH:mm"));
  date->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
  time->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
  const UDate at = localWallClockAsUtc(local);
  icu::UnicodeString d;
  icu::UnicodeString t;
  date->format(at, d);
  time->format(at, t);
  return fromIcu(d) + QStringLiteral(", ") + fromIcu(t);
}

QString longDate(const QDate& date, const QString& localeName) {
  return SkeletonDateFormat(QStringLiteral("yMMMMd"), localeName).format(date);
}

}  // namespace halvoren
