// The pure rules of the recent searches: remembering a query, remembering an opened item, and which items
// the current scopes let the panel show.
//
//   rememberRecentQuery({u"bud"_s}, u"budget"_s);     // {"budget"}
//   rememberRecentQuery({u"budget"_s}, u"bud"_s);     // none: a longer remembered query covers it
//   rememberRecentEntity(items, RecentSearchEntity::fromHit(hit));   // the item first, at most 5
//
// Pure functions; any thread.
#pragma once

#include "app/core/search/recent/recent_search_entity.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

inline constexpr int kRecentSearchLimit = 5;

// The new list, or none when the list stays as it is (a blank query, or a longer remembered query that
// starts with this one, compared in lower case).
std::optional<QStringList> rememberRecentQuery(const QStringList& queries, const QString& query);
QList<RecentSearchEntity> rememberRecentEntity(const QList<RecentSearchEntity>& entities,
                                               const RecentSearchEntity& entity);
QList<RecentSearchEntity> visibleRecentEntities(const QList<RecentSearchEntity>& entities,
                                                const QSet<SearchScope>& availableScopes);

}  // namespace halvoren
