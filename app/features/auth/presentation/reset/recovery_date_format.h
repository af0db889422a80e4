// Date texts of the recovery and registration screens in the language of a text catalogue, through ICU.
//
//   mediumDateAndTime(executeAfter, u"en"_s);   // "Mar 5, 2026, 14:30" (the locale's medium date, ", ", its
//   time) longDate(QDate(2001, 3, 5), u"ru"_s);       // "5 марта 2001 г." (skeleton "yMMMMd")
//
// The instant is shown in the device's local time zone. Pure functions; UI thread (ICU formatters are made
// per call, which is cheap enough for a label that changes at most once a second).
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QDate>
#include <QtCore/QString>

namespace halvoren {

QString mediumDateAndTime(const foundation::DateTime& instant, const QString& localeName);
QString longDate(const QDate& date, const QString& localeName);

}  // namespace halvoren
