#include "app/core/config/process_stat.h"

#include <QtCore/QFile>
#include <QtCore/QList>

namespace halvoren {

std::optional<ProcessStat> processStatOf(QByteArrayView text) {
  const qsizetype close = text.lastIndexOf(')');
  if (close < 0 || text.size() < close + 2) return std::nullopt;
  // After the name: state (3rd field), parent (4th), … start time (22nd).
  const QList<QByteArray> fields = text.sliced(close + 2).toByteArray().trimmed().split(' ');
  if (fields.size() < 2 || fields[0].size() != 1) return std::nullopt;
  bool parentRead = false;
  ProcessStat stat;
  stat.state = fields[0][0];
  stat.parent = fields[1].toLongLong(&parentRead);
  if (!parentRead) return std::nullopt;
  bool startRead = false;
  const quint64 start = fields.value(19).toULongLong(&startRead);
  if (startRead) stat.startTime = start;
  return stat;
}

std::optional<ProcessStat> processStatIn(const QByteArray& folder) {
  QFile stat(QFile::decodeName(folder + "/stat"));
  if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
  return processStatOf(stat.read(1024));
}

}  // namespace halvoren
