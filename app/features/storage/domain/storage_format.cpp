#include "app/features/storage/domain/storage_format.h"

#include "app/l10n/storage_strings.h"

#include <QtCore/QHash>

#include <unicode/numberformatter.h>

#include <cmath>
#include <memory>

namespace halvoren {

namespace {

// The number writers of one language. Each is kept: ICU builds a formatter's rules at its first uses, and
// the sizes are written for every painted row of the file list.
struct StorageNumberFormats {
  icu::number::LocalizedNumberFormatter integer;
  icu::number::LocalizedNumberFormatter oneDecimal;
  icu::number::LocalizedNumberFormatter wholeUnits;
};

const StorageNumberFormats& storageNumberFormats(const QString& localeName) {
  thread_local QHash<QString, std::shared_ptr<const StorageNumberFormats>> built;
  auto found = built.constFind(localeName);
  if (found == built.cend()) {
    const icu::Locale locale(localeName.isEmpty() ? "en" : localeName.toUtf8().constData());
    const auto rounded = [&](int digits) {
      return icu::number::NumberFormatter::withLocale(locale)
          .precision(icu::number::Precision::maxFraction(digits))
          .roundingMode(UNUM_ROUND_HALFUP);
    };
    found = built.insert(localeName,
                         std::make_shared<const StorageNumberFormats>(StorageNumberFormats{
                             icu::number::NumberFormatter::withLocale(locale), rounded(1), rounded(0)}));
  }
  return **found;
}

QString fromIcu(const icu::UnicodeString& text) {
  return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString storageFormatNumber(double value, int maxFractionDigits, const QString& localeName) {
  const StorageNumberFormats& formats = storageNumberFormats(localeName);
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text = (maxFractionDigits == 0 ? formats.wholeUnits : formats.oneDecimal)
                                      .formatDouble(value, status)
                                      .toString(status);
  if (U_FAILURE(status)) return QString::number(value, 'f', maxFractionDigits);
  return fromIcu(text);
}

}  // namespace

QString formatStorageSize(qint64 bytes, const StorageStrings& texts) {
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
  const icu::UnicodeString text =
      storageNumberFormats(localeName).integer.formatInt(count, status).toString(status);
  if (U_FAILURE(status)) return QString::number(count);
  return fromIcu(text);
}

}  // namespace halvoren
