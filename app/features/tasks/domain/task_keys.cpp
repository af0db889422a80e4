#include "app/features/tasks/domain/task_keys.h"

#include <QtCore/QUuid>

namespace halvoren {

using namespace Qt::StringLiterals;

QString newLocalTaskKey() { return u"l:"_s + QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString serverTaskKey(qint64 serverId) { return u"s:"_s + QString::number(serverId); }

std::optional<qint64> serverIdOfKey(QStringView key) {
  if (!key.startsWith(u"s:")) return std::nullopt;
  const QStringView rest = key.mid(2);
  // Only an optional sign and digits: toLongLong alone would also take surrounding blanks.
  if (rest.isEmpty() || rest.front().isSpace() || rest.back().isSpace()) return std::nullopt;
  bool ok = false;
  const qint64 id = rest.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return id;
}

}  // namespace halvoren
