#include "app/core/utils/byte_size_text.h"

#include <cmath>

namespace halvoren {

QString formatByteSize(qint64 bytes, const ByteSizeUnits& units) {
  if (bytes < 1) return QStringLiteral("0 ") + units.bytes;
  if (bytes < 1024) return QString::number(bytes) + u' ' + units.bytes;
  const QString* names[] = {&units.kilobytes, &units.megabytes, &units.gigabytes};
  double value = double(bytes) / 1024;
  int unit = 0;
  while (value >= 1024 && unit < 2) {
    value /= 1024;
    ++unit;
  }
  QString number;
  if (value >= 100) {
    number = QString::number(std::llround(value));  // halves away from zero
  } else {
    // QString::number never uses the locale's separator, so Russian keeps the full stop too.
    number = QString::number(std::round(value * 10) / 10, 'f', 1);
    if (number.endsWith(QStringLiteral(".0"))) number.chop(2);
  }
  return number + u' ' + *names[unit];
}

}  // namespace halvoren
