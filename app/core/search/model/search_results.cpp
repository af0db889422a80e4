#include "app/core/search/model/search_results.h"

#include <QtCore/QSet>

#include <algorithm>
#include <array>

namespace halvoren {

using namespace Qt::StringLiterals;

QString SearchHit::debugText() const {
  return u"SearchHit("_s + searchScopeName(scope) + u"#"_s + id + u", title: "_s + title + u", route: "_s +
         route + u")"_s;
}

QString SearchResultGroup::debugText() const {
  return u"SearchResultGroup("_s + searchScopeName(scope) + u", "_s + QString::number(hits.size()) +
         u" hits, hasMore: "_s + (hasMore ? u"true"_s : u"false"_s) + u")"_s;
}

size_t qHash(const SearchResultGroup& group, size_t seed) {
  size_t h = qHashMulti(seed, static_cast<int>(group.scope), group.hasMore);
  for (const SearchHit& hit : group.hits) h = qHashMulti(h, hit);
  return h;
}

bool searchScopeIsPromoted(SearchScope scope, SearchQueryShape shape) {
  if (shape == SearchQueryShape::text) return false;
  return scope == SearchScope::contacts || scope == SearchScope::people;
}

int compareSearchScopesForShape(SearchScope a, SearchScope b, SearchQueryShape shape) {
  const bool pa = searchScopeIsPromoted(a, shape);
  const bool pb = searchScopeIsPromoted(b, shape);
  if (pa != pb) return pa ? -1 : 1;
  return searchScopeIndex(a) - searchScopeIndex(b);
}

QList<SearchResultGroup> orderSearchGroups(const QList<SearchResultGroup>& groups, SearchQueryShape shape) {
  if (shape == SearchQueryShape::text) return groups;
  QList<SearchResultGroup> sorted = groups;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [shape](const SearchResultGroup& a, const SearchResultGroup& b) {
                     return compareSearchScopesForShape(a.scope, b.scope, shape) < 0;
                   });
  return sorted;
}

QList<SearchResultGroup> mergeSearchResults(const QList<SearchResultGroup>& existing,
                                            const QList<SearchResultGroup>& incoming) {
  struct Bucket {
    QList<SearchHit> hits;
    QSet<QString> ids;
    bool hasMore = false;
  };
  std::array<Bucket, kSearchScopeCount> buckets;
  const auto absorb = [&buckets](const QList<SearchResultGroup>& groups) {
    for (const SearchResultGroup& group : groups) {
      Bucket& bucket = buckets[static_cast<size_t>(searchScopeIndex(group.scope))];
      for (const SearchHit& hit : group.hits) {
        if (bucket.ids.contains(hit.id)) continue;
        bucket.ids.insert(hit.id);
        bucket.hits.append(hit);
      }
      bucket.hasMore = bucket.hasMore || group.hasMore;
    }
  };
  absorb(existing);
  absorb(incoming);
  QList<SearchResultGroup> merged;
  for (SearchScope scope : allSearchScopes()) {
    Bucket& bucket = buckets[static_cast<size_t>(searchScopeIndex(scope))];
    if (bucket.hits.isEmpty()) continue;
    merged.append(SearchResultGroup{scope, std::move(bucket.hits), bucket.hasMore});
  }
  return merged;
}

}  // namespace halvoren
