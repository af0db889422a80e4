// formatByteSize: the one way byte sizes are written (chat files, post attachments, form files, event
// materials): B below 1024, then KB, MB and GB; one decimal below 100 without a trailing ".0", whole numbers
// from 100 on. The decimal separator is a full stop in every language; the unit names come from the caller's
// texts.
//
//   formatByteSize(1536, units);          // "1.5 KB" ("1.5 КБ" with Russian units)
//   formatByteSize(1'048'575, units);     // "1024 KB": the unit is chosen before rounding
//   formatByteSize(5 * 1024LL * 1024 * 1024 * 1024, units);   // "5120 GB": there is no unit above GB
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

struct ByteSizeUnits {
  QString bytes;
  QString kilobytes;
  QString megabytes;
  QString gigabytes;
};

QString formatByteSize(qint64 bytes, const ByteSizeUnits& units);

}  // namespace halvoren
