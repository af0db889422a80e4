#include "app/l10n/skeleton_date_interval_format.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>

#include <unicode/dtitvfmt.h>
#include <unicode/timezone.h>

#include <utility>

namespace halvoren {

class SkeletonDateIntervalFormat::Formatter {
 public:
  explicit Formatter(std::unique_ptr<icu::DateIntervalFormat> format) : format_(std::move(format)) {}
  QString format(const QDate& first, const QDate& last) const {
    // The formatter runs in UTC: each day is handed over as its UTC noon.
    const auto instant = [](const QDate& day) {
      return static_cast<UDate>(QDateTime(day, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
    };
    const icu::DateInterval interval(instant(first), instant(last));
    icu::UnicodeString text;
    icu::FieldPosition position;
    UErrorCode status = U_ZERO_ERROR;
    format_->format(&interval, text, position, status);
    if (U_FAILURE(status)) return first.toString(Qt::ISODate) + u'/' + last.toString(Qt::ISODate);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
  }

 private:
  std::unique_ptr<icu::DateIntervalFormat> format_;
};

SkeletonDateIntervalFormat::SkeletonDateIntervalFormat(const QString& skeleton, const QString& localeName) {
  thread_local QHash<std::pair<QString, QString>, std::shared_ptr<Formatter>> built;
  const std::pair<QString, QString> key{skeleton, localeName};
  if (const auto found = built.constFind(key); found != built.cend()) {
    formatter_ = *found;
    return;
  }
  built.insert(key, nullptr);  // ICU knows no pattern: ISO text from then on too
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateIntervalFormat> format(icu::DateIntervalFormat::createInstance(
      icu::UnicodeString(reinterpret_cast<const char16_t*>(skeleton.utf16()), int32_t(skeleton.size())),
      icu::Locale(localeName.toLatin1().constData()), status));
  if (U_FAILURE(status) || !format) return;
  format->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
  formatter_ = std::make_shared<Formatter>(std::move(format));
  built.insert(key, formatter_);
}

QString SkeletonDateIntervalFormat::format(const QDate& first, const QDate& last) const {
  if (!formatter_) {
    return first == last ? first.toString(Qt::ISODate)
                         : first.toString(Qt::ISODate) + u'/' + last.toString(Qt::ISODate);
  }
  return formatter_->format(first, last);
}

}  // namespace halvoren
