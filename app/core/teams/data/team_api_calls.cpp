#include "app/core/teams/data/team_api_calls.h"

#include <QtCore/QSet>

namespace halvoren {

QList<qint64> teamDistinctIds(const QList<qint64>& ids) {
  QList<qint64> out;
  QSet<qint64> seen;
  for (const qint64 id : ids) {
    if (seen.contains(id)) continue;
    seen.insert(id);
    out.append(id);
  }
  return out;
}

}  // namespace halvoren
