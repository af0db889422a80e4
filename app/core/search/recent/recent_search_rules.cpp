#include "app/core/search/recent/recent_search_rules.h"

namespace halvoren {

std::optional<QStringList> rememberRecentQuery(const QStringList& queries, const QString& query) {
  const QString trimmed = query.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  const QString lower = trimmed.toLower();
  for (const QString& remembered : queries) {
    const QString old = remembered.toLower();
    if (old != lower && old.startsWith(lower)) return std::nullopt;
  }
  QStringList next{trimmed};
  for (const QString& remembered : queries) {
    if (lower.startsWith(remembered.toLower())) continue;  // an older prefix or case variant of the new one
    next.append(remembered);
  }
  if (next.size() > kRecentSearchLimit) next.resize(kRecentSearchLimit);
  return next;
}

QList<RecentSearchEntity> rememberRecentEntity(const QList<RecentSearchEntity>& entities,
                                               const RecentSearchEntity& entity) {
  QList<RecentSearchEntity> next{entity};
  for (const RecentSearchEntity& old : entities) {
    if (next.size() >= kRecentSearchLimit) break;
    if (!(old == entity)) next.append(old);
  }
  return next;
}

QList<RecentSearchEntity> visibleRecentEntities(const QList<RecentSearchEntity>& entities,
                                                const QSet<SearchScope>& availableScopes) {
  QList<RecentSearchEntity> visible;
  for (const RecentSearchEntity& entity : entities) {
    if (availableScopes.contains(entity.scope)) visible.append(entity);
  }
  return visible;
}

}  // namespace halvoren
