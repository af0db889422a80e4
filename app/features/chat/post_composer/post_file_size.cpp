#include "app/features/chat/post_composer/post_file_size.h"

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

QString formatPostFileSize(const ChatPostComposerStrings& strings, qint64 bytes) {
  if (bytes <= 0) return u"0 "_s + strings.postSizeB();
  if (bytes < 1024) return QString::number(bytes) + u' ' + strings.postSizeB();
  const QString units[] = {strings.postSizeKB(), strings.postSizeMB(), strings.postSizeGB()};
  double value = double(bytes) / 1024;
  int unit = 0;
  while (value >= 1024 && unit < 2) {
    value /= 1024;
    ++unit;
  }
  QString number;
  if (value >= 100) {
    number = QString::number(std::llround(value));
  } else {
    number = QString::number(std::round(value * 10) / 10, 'f', 1);
    if (number.endsWith(u".0"_s)) number.chop(2);
  }
  return number + u' ' + units[unit];
}

}  // namespace halvoren
