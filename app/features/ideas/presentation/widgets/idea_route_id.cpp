#include "app/features/ideas/presentation/widgets/idea_route_id.h"

namespace halvoren {

std::optional<qint64> ideaRouteId(const QString& segment) {
  if (segment.isEmpty()) return std::nullopt;
  for (QChar ch : segment) {
    if (ch < u'0' || ch > u'9') return std::nullopt;
  }
  bool ok = false;
  const qint64 id = segment.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return id;
}

}  // namespace halvoren
