// SkeletonDateIntervalFormat: the days from one date to another written the way a language writes a range of
// an ICU skeleton ("yMMMMd"): the fields the two ends share are written once ("June 5 – 7, 2026",
// "5–7 июня 2026 г."), the others on both sides ("December 30, 2026 – January 2, 2027").
//
//   SkeletonDateIntervalFormat(u"yMMMMd"_s, u"en"_s).format(QDate(2027, 1, 10), QDate(2027, 1, 11));
//   // "January 10 – 11, 2027"
//
// Like SkeletonDateFormat, each thread keeps the formatters it built, per skeleton and language; use one on
// the thread that made it.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

#include <memory>

namespace halvoren {

class SkeletonDateIntervalFormat {
 public:
  SkeletonDateIntervalFormat(const QString& skeleton, const QString& localeName);

  // The range from `first` to `last`; one date when they are the same day.
  QString format(const QDate& first, const QDate& last) const;

 private:
  class Formatter;
  std::shared_ptr<Formatter> formatter_;  // none when ICU knows no pattern: ISO dates are written then
};

}  // namespace halvoren
