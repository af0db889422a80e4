#include "app/l10n/skeleton_date_format.h"

#include <QtCore/QHash>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <utility>

namespace halvoren {

class SkeletonDateFormat::Formatter {
 public:
  explicit Formatter(std::unique_ptr<icu::SimpleDateFormat> format) : format_(std::move(format)) {}
  QString format(const QDateTime& wallClock) const {
    // The formatter runs in UTC, so the wall-clock fields are handed over as a UTC instant.
    const QDateTime asUtc(wallClock.date(), wallClock.time(), Qt::UTC);
    icu::UnicodeString text;
    format_->format(static_cast<UDate>(asUtc.toMSecsSinceEpoch()), text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
  }

 private:
  std::unique_ptr<icu::SimpleDateFormat> format_;
};

SkeletonDateFormat::SkeletonDateFormat(const QString& skeleton, const QString& localeName)
    : localeName_(localeName), skeleton_(skeleton) {
  // Building a pattern reads the language's data (a fraction of a millisecond): each thread keeps the
  // formatters it built, per skeleton and language, so that one made for each painted row costs a lookup.
  // A language change asks for other keys; the few formatters of the language left stay for a way back.
  thread_local QHash<std::pair<QString, QString>, std::shared_ptr<Formatter>> built;
  const std::pair<QString, QString> key{skeleton, localeName};
  if (const auto found = built.constFind(key); found != built.cend()) {
    formatter_ = *found;
    return;
  }
  built.insert(key, nullptr);  // ICU knows no pattern: ISO text from then on too
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(localeName.toLatin1().constData());
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  if (U_FAILURE(status) || !generator) return;
  const icu::UnicodeString pattern = generator->getBestPattern(
      icu::UnicodeString(reinterpret_cast<const char16_t*>(skeleton.utf16()), int32_t(skeleton.size())),
      status);
  if (U_FAILURE(status)) return;
  auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
  if (U_FAILURE(status)) return;
  format->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
  formatter_ = std::make_shared<Formatter>(std::move(format));
  built.insert(key, formatter_);
}

QString SkeletonDateFormat::format(const QDate& date) const {
  if (!formatter_) return date.toString(Qt::ISODate);
  return formatter_->format(QDateTime(date, QTime(12, 0)));
}

QString SkeletonDateFormat::format(const QDateTime& wallClock) const {
  if (!formatter_) return wallClock.toString(Qt::ISODate);
  return formatter_->format(wallClock);
}

}  // namespace halvoren
