#include "app/features/groups/presentation/list/groups_facets.h"

namespace halvoren {

QString toString(GroupsTab tab) {
  return tab == GroupsTab::map ? QStringLiteral("GroupsTab.map") : QStringLiteral("GroupsTab.list");
}

QString groupsFacetLabel(const QList<GroupsFacetOption>& options, std::optional<qint64> id,
                         const QString& fallback) {
  if (!id) return fallback;
  for (const GroupsFacetOption& option : options) {
    if (option.id == *id) return option.label;
  }
  return fallback;
}

}  // namespace halvoren
