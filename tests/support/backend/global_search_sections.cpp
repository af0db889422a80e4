#include "tests/support/backend/global_search_sections.h"

#include "tests/support/backend/groups_store.h"
#include "tests/support/backend/ministries_store.h"
#include "tests/support/backend/songs_store.h"

namespace halvoren::testing {

using foundation::Json;

namespace {
constexpr int kSearchLimit = 20;
}  // namespace

bool searchTextHolds(const QString& text, const QString& query) {
  const QString needle = query.trimmed().toCaseFolded();
  return !needle.isEmpty() && text.toCaseFolded().contains(needle);
}

Json groupSearchHits(const GroupsStore& groups, const BackendCall& call, const QString& query) {
  Json hits = Json::array();
  for (const auto& [id, group] : groups.groups) {
    if (int(hits.size()) >= kSearchLimit) break;
    if (group.workspaceId != call.workspaceId() || group.archivedAt) continue;
    // The directory's groups, and those the caller belongs to or runs even when the directory leaves them out.
    if (!group.listedInDirectory && !groups.sees(group, call.userId(), call.workspaceId())) continue;
    if (!searchTextHolds(group.name, query)) continue;
    Json district = nullptr;
    for (const BackendDistrict& d : groups.districts) {
      if (group.districtId == d.id) district = wireText(d.name);
    }
    hits.push_back(Json{{"id", group.id}, {"name", wireText(group.name)}, {"districtName", district}});
  }
  return hits;
}

Json ministrySearchHits(const MinistriesStore& ministries, const BackendCall& call, const QString& query) {
  Json hits = Json::array();
  for (const auto& [id, ministry] : ministries.ministries) {
    if (int(hits.size()) >= kSearchLimit) break;
    if (ministry.workspaceId != call.workspaceId() || ministry.archivedAt) continue;
    if (!ministry.listedInDirectory && !ministries.sees(ministry, call.userId(), call.workspaceId()))
      continue;
    if (!searchTextHolds(ministry.name, query)) continue;
    Json parent = nullptr;
    if (ministry.parentId) {
      const auto found = ministries.ministries.find(*ministry.parentId);
      if (found != ministries.ministries.end()) parent = wireText(found->second.name);
    }
    hits.push_back(Json{{"id", ministry.id}, {"name", wireText(ministry.name)}, {"parentName", parent}});
  }
  return hits;
}

Json songSearchHits(const SongsStore& songs, const BackendCall& call, const QString& query) {
  Json hits = Json::array();
  for (const BackendSong& song : songs.catalogOf(call.workspaceId())) {
    if (int(hits.size()) >= kSearchLimit) break;
    if (!song.active) continue;
    const bool found = searchTextHolds(song.title, query) ||
                       searchTextHolds(song.originalTitle.value_or(QString()), query) ||
                       searchTextHolds(song.authors.value_or(QString()), query);
    if (!found) continue;
    hits.push_back(Json{
        {"slug", wireText(song.slug)}, {"title", wireText(song.title)}, {"authors", wireText(song.authors)}});
  }
  return hits;
}

}  // namespace halvoren::testing
