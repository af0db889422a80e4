#include "app/features/storage/domain/storage_format.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/storage_strings.h"

#include <unicode/numberformatter.h>

#include <cmath>

namespace halvoren {

namespace {

icu::Locale storageFormatLocale(const QString& localeName) {
  return icu::Locale(localeName.isEmpty() ? "en" : localeName.toUtf8().constData());
}

QString storageFormatNumber(double value, int maxFractionDigits, const QString& localeName) {
  UErrorCode status = U_ZERO_ERROR;
  const auto formatter = icu::number::NumberFormatter::withLocale(storageFormatLocale(localeName))
                             .precision(icu::number::Precision::maxFraction(maxFractionDigits))
                             .roundingMode(UNUM_ROUND_HALFUP);
  const icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
  if (U_FAILURE(status)) return QString::number(value, 'f', maxFractionDigits);
  return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

}  // namespace

QString formatStorageSize(qint64 bytes, const AppLocalizations& texts) {
  const StorageStrings s(texts);
  const QString locale = texts.localeName();
  if (bytes <= 0) return QStringLiteral("0 ") + s.storageUnitBytes();
  if (bytes < 1024) return formatStorageFileCount(bytes, locale) + u' ' + s.storageUnitBytes();
  double value = static_cast<double>(bytes) / 1024.0;
  int unit = 0;  // KB, MB, GB
  while (value >= 1024.0 && unit < 2) {
    value /= 1024.0;
    ++unit;
  }
  const QString unitName = unit == 0   ? s.storageUnitKilobytes()
                           : unit == 1 ? s.storageUnitMegabytes()
                                       : s.storageUnitGigabytes();
  const QString number = value >= 100.0 ? storageFormatNumber(std::round(value), 0, locale)
                                        : storageFormatNumber(value, 1, locale);
  return number + u' ' + unitName;
}

QString formatStorageFileCount(qint64 count, const QString& localeName) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(storageFormatLocale(localeName))
                                      .formatInt(count, status)
                                      .toString(status);
  if (U_FAILURE(status)) return QString::number(count);
  return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

}  // namespace halvoren
