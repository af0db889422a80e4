// SkeletonDateFormat: a date or time written the way a language writes the fields of an ICU skeleton
// ("yMMMMd", "MMMMd", "Hm", ...): the locale picks the order, the words and the punctuation.
//
//   const SkeletonDateFormat day(u"MMMMd"_s, u"ru"_s);
//   day.format(QDate(2024, 3, 5));                      // "5 марта"
//   SkeletonDateFormat(u"Hm"_s, u"en"_s).format(QDateTime(QDate(2024, 3, 5), QTime(9, 5)));   // "09:05"
//
// Building the pattern is the costly part, so each thread keeps the formatters it built, per skeleton and
// language: after the first, making one where it is used (a painted row, a layout pass) costs a lookup. The
// QDateTime's own wall-clock fields are written, whatever its time zone. Use a formatter on the thread that
// made it (one formatter is not shared between threads); copies share the formatter.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <memory>

namespace halvoren {

class SkeletonDateFormat {
 public:
  SkeletonDateFormat(const QString& skeleton, const QString& localeName);

  QString format(const QDate& date) const;
  QString format(const QDateTime& wallClock) const;
  const QString& localeName() const { return localeName_; }

 private:
  class Formatter;
  QString localeName_;
  QString skeleton_;
  std::shared_ptr<Formatter> formatter_;  // none when ICU knows no pattern: ISO text is written then
};

}  // namespace halvoren
