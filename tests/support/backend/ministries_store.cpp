#include "tests/support/backend/ministries_store.h"

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

BackendMinistry* MinistriesStore::find(qint64 ministryId) {
  const auto it = ministries.find(ministryId);
  return it == ministries.end() ? nullptr : &it->second;
}

bool MinistriesStore::managesMembers(qint64 userId, qint64 workspaceId) const {
  const QStringList codes = permissions(userId, workspaceId);
  return codes.contains(u"ministry:member:manage"_s) || codes.contains(u"ministry:ministry:manage"_s);
}

bool MinistriesStore::involves(const BackendMinistry& m, qint64 userId) {
  return m.memberUserIds.contains(userId) || m.leaderUserIds.contains(userId) ||
         m.responsibleUserIds.contains(userId);
}

bool MinistriesStore::sees(const BackendMinistry& m, qint64 userId, qint64 workspaceId) const {
  return m.workspaceId == workspaceId && involves(m, userId);
}

bool MinistriesStore::edits(const BackendMinistry& m, qint64 userId, qint64 workspaceId) const {
  return m.workspaceId == workspaceId && leadsOrManages(m, userId, workspaceId);
}

QString MinistriesStore::viewerRole(const BackendMinistry& m, qint64 userId, qint64 workspaceId) const {
  if (auto role = leadingRole(m, userId, workspaceId)) return *role;
  if (m.memberUserIds.contains(userId)) return u"MEMBER"_s;
  return u"NONE"_s;
}

int MinistriesStore::levelOf(const BackendMinistry& m) const {
  int level = 1;
  QSet<qint64> seen{m.id};
  std::optional<qint64> parent = m.parentId;
  while (parent) {
    const auto it = ministries.find(*parent);
    if (it == ministries.end()) break;
    if (seen.contains(*parent)) return maxDepth + 1;
    seen.insert(*parent);
    ++level;
    parent = it->second.parentId;
  }
  return level;
}

bool MinistriesStore::isAtOrBelow(const BackendMinistry& m, qint64 ancestorId) const {
  QSet<qint64> seen;
  const BackendMinistry* at = &m;
  while (at && !seen.contains(at->id)) {
    if (at->id == ancestorId) return true;
    seen.insert(at->id);
    if (!at->parentId) return false;
    const auto it = ministries.find(*at->parentId);
    at = it == ministries.end() ? nullptr : &it->second;
  }
  return false;
}

int MinistriesStore::deepestLevelUnder(const BackendMinistry& m) const {
  int deepest = levelOf(m);
  for (const auto& [id, other] : ministries) {
    if (id != m.id && isAtOrBelow(other, m.id)) deepest = std::max(deepest, levelOf(other));
  }
  return deepest;
}

Json MinistriesStore::ministryJson(const BackendMinistry& m, qint64 viewer, qint64 workspaceId) const {
  Json out = Json::object();
  out["id"] = m.id;
  out["workspaceId"] = m.workspaceId;
  out["name"] = wireText(m.name);
  if (m.description) out["description"] = wireText(*m.description);
  if (m.parentId) out["parentId"] = *m.parentId;
  out["attendanceEnabled"] = m.attendanceEnabled;
  out["isCrossChurch"] = m.isCrossChurch;
  out["createdAt"] = wireTime(m.createdAt);
  if (m.archivedAt) out["archivedAt"] = wireTime(*m.archivedAt);
  putPeople(out, m);
  out["viewerRole"] = wireText(viewerRole(m, viewer, workspaceId));
  out["listedInDirectory"] = m.listedInDirectory;
  putViewerCounts(out, m, viewer);
  return out;
}

Json MinistriesStore::memberJson(const BackendMinistry& m, qint64 userId) const {
  Json out = personJson(userId);
  putMembership(out, m, userId);
  return out;
}

Json MinistriesStore::chatLinkJson(const BackendMinistry& m, const BackendTeamChat& link,
                                   qint64 viewer) const {
  Json out = chatLinkHead(m, link, "ministryId");
  const auto it = link.chatId ? chats_.chats.find(*link.chatId) : chats_.chats.end();
  out["viewerIsParticipant"] = it != chats_.chats.end() && ChatStore::member(it->second, viewer) != nullptr;
  return out;
}

Json MinistriesStore::cardJson(const BackendMinistry& m, qint64 viewer, qint64 workspaceId) const {
  Json out = Json::object();
  out["id"] = m.id;
  out["name"] = wireText(m.name);
  if (m.description) out["description"] = wireText(*m.description);
  Json leaders = Json::array();
  for (qint64 id : m.leaderUserIds) leaders.push_back(cardLeaderJson(id));
  out["leaders"] = leaders;
  if (involves(m, viewer)) out["viewerRole"] = wireText(viewerRole(m, viewer, workspaceId));
  out["viewerIsMember"] = involves(m, viewer);
  out["viewerIsLeader"] = m.leaderUserIds.contains(viewer);
  return out;
}

Json MinistriesStore::inspect() const {
  Json out = Json::array();
  for (const auto& [id, m] : ministries) {
    Json item{{"id", id}, {"workspaceId", m.workspaceId}, {"name", wireText(m.name)}};
    item["parentId"] = m.parentId ? Json(*m.parentId) : Json();
    item["archived"] = m.archivedAt.has_value();
    item["listedInDirectory"] = m.listedInDirectory;
    item["leaders"] = idList(m.leaderUserIds);
    item["responsibles"] = idList(m.responsibleUserIds);
    item["members"] = idList(m.memberUserIds);
    QList<qint64> pinned(m.pinnedBy.begin(), m.pinnedBy.end());
    std::sort(pinned.begin(), pinned.end());
    item["pinnedBy"] = idList(pinned);
    Json chats = Json::array();
    for (const BackendTeamChat& link : m.chats) {
      chats.push_back(Json{{"id", link.id},
                           {"chatId", link.chatId ? Json(*link.chatId) : Json()},
                           {"title", wireText(link.title)},
                           {"isDefault", link.isDefault}});
    }
    item["chats"] = chats;
    out.push_back(item);
  }
  return out;
}

}  // namespace halvoren::testing
