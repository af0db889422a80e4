#include "tests/support/backend/ministries_store.h"

#include "foundation/async/clock.h"

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

Json ministryIdList(const QList<qint64>& ids) {
  Json out = Json::array();
  for (qint64 id : ids) out.push_back(id);
  return out;
}

}  // namespace

BackendMinistry* MinistriesStore::find(qint64 ministryId) {
  const auto it = ministries.find(ministryId);
  return it == ministries.end() ? nullptr : &it->second;
}

BackendReply MinistriesStore::once(const BackendCall& call, const std::function<BackendReply()>& change) {
  return idempotent.once(call, change);
}

bool MinistriesStore::isManager(qint64 userId, qint64 workspaceId) const {
  return members_.permissionsOf(userId, workspaceId).contains(u"ministry:ministry:manage"_s);
}

bool MinistriesStore::managesMembers(qint64 userId, qint64 workspaceId) const {
  const QStringList codes = members_.permissionsOf(userId, workspaceId);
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
  if (m.workspaceId != workspaceId) return false;
  return m.leaderUserIds.contains(userId) || m.responsibleUserIds.contains(userId) ||
         isManager(userId, workspaceId);
}

QString MinistriesStore::viewerRole(const BackendMinistry& m, qint64 userId, qint64 workspaceId) const {
  if (isManager(userId, workspaceId)) return u"ADMIN"_s;
  if (m.responsibleUserIds.contains(userId)) return u"RESPONSIBLE"_s;
  if (m.leaderUserIds.contains(userId)) return u"LEADER"_s;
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

QList<qint64> MinistriesStore::addMembers(BackendMinistry& m, const QList<qint64>& userIds) {
  QList<qint64> added;
  for (qint64 userId : userIds) {
    if (m.memberUserIds.contains(userId) || added.contains(userId)) continue;
    m.memberUserIds.append(userId);
    added.append(userId);
    for (const BackendMinistryChat& link : m.chats) {
      BackendChat* chat = link.chatId ? chats_.find(*link.chatId) : nullptr;
      if (chat) chats_.joinRosterChat(*chat, userId);
    }
  }
  return added;
}

void MinistriesStore::removeMember(BackendMinistry& m, qint64 userId) {
  m.memberUserIds.removeAll(userId);
  m.pinnedBy.remove(userId);
  for (const BackendMinistryChat& link : m.chats) {
    BackendChat* chat = link.chatId ? chats_.find(*link.chatId) : nullptr;
    if (chat) chats_.leaveRosterChat(*chat, userId);
  }
}

void MinistriesStore::readChats(BackendMinistry& m) {
  for (BackendMinistryChat& link : m.chats) {
    if (link.chatId) continue;
    if (link.notReadyReads > 0) --link.notReadyReads;
    if (link.notReadyReads == 0) makeChat(m, link);
  }
}

void MinistriesStore::makeChat(BackendMinistry& m, BackendMinistryChat& link) {
  const QList<qint64> people = link.participants.isEmpty() ? m.memberUserIds : link.participants;
  link.chatId = chats_.createRosterChat(m.workspaceId, link.title, m.description.value_or(QString()), people,
                                        m.leaderUserIds);
  link.notReadyReads = 0;
}

BackendChat& MinistriesStore::leaderChat(const BackendMinistry& m, qint64 senderId) {
  const foundation::DateTime now = state_.clock.now();
  if (const auto known = leaderChats.constFind({m.id, senderId}); known != leaderChats.constEnd()) {
    if (BackendChat* existing = chats_.find(*known)) return *existing;
  }
  BackendChat chat;
  chat.id = chats_.nextChatId++;
  chat.type = u"GROUP"_s;
  chat.workspaceId = m.workspaceId;
  chat.name = m.name + u" · "_s + chats_.displayName(senderId);
  chat.createdAt = now;
  chat.members = {BackendChatMember{.userId = senderId, .role = u"MEMBER"_s, .joinedAt = now}};
  for (qint64 leader : m.leaderUserIds) {
    if (leader != senderId)
      chat.members.append(BackendChatMember{.userId = leader, .role = u"ADMIN"_s, .joinedAt = now});
  }
  const qint64 id = chat.id;
  BackendChat& added = chats_.chats.emplace(id, std::move(chat)).first->second;
  leaderChats.insert({m.id, senderId}, id);
  for (const BackendChatMember& member : added.members) {
    chats_.publishUser(
        member.userId,
        Json{{"event", "chat.created"}, {"chatId", id}, {"type", "GROUP"}, {"name", wireText(added.name)}});
  }
  return added;
}

Json MinistriesStore::personJson(qint64 userId) const {
  Json out = Json::object();
  out["userId"] = userId;
  if (const BackendUser* user = state_.userById(userId)) {
    if (!user->firstName.isEmpty()) out["firstName"] = wireText(user->firstName);
    if (!user->lastName.isEmpty()) out["lastName"] = wireText(user->lastName);
    if (!user->username.isEmpty()) out["username"] = wireText(user->username);
    if (!user->avatarUrl.isEmpty()) out["avatarUrl"] = wireText(user->avatarUrl);
  }
  return out;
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
  out["leaderUserIds"] = ministryIdList(m.leaderUserIds);
  out["responsibleUserIds"] = ministryIdList(m.responsibleUserIds);
  Json leaders = Json::array();
  for (qint64 id : m.leaderUserIds) leaders.push_back(personJson(id));
  out["leaders"] = leaders;
  Json responsibles = Json::array();
  for (qint64 id : m.responsibleUserIds) responsibles.push_back(personJson(id));
  out["responsibles"] = responsibles;
  out["viewerRole"] = wireText(viewerRole(m, viewer, workspaceId));
  out["listedInDirectory"] = m.listedInDirectory;
  out["isPinned"] = m.pinnedBy.contains(viewer);
  out["memberCount"] = m.memberUserIds.size();
  return out;
}

Json MinistriesStore::memberJson(const BackendMinistry& m, qint64 userId) const {
  const BackendMembership* membership = state_.membership(userId, m.workspaceId);
  Json out = personJson(userId);
  out["isLeader"] = m.leaderUserIds.contains(userId);
  const bool external = membership && membership->status == u"EXTERNAL_GUEST";
  out["origin"] = external ? "EXTERNAL_GUEST" : "WORKSPACE";
  if (membership) out["membershipStatus"] = wireText(membership->status);
  return out;
}

Json MinistriesStore::chatLinkJson(const BackendMinistry& m, const BackendMinistryChat& link,
                                   qint64 viewer) const {
  Json out = Json::object();
  out["id"] = link.id;
  out["ministryId"] = m.id;
  if (link.chatId) out["chatId"] = *link.chatId;
  out["title"] = wireText(link.title);
  out["isDefault"] = link.isDefault;
  out["createdAt"] = wireTime(link.createdAt);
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
  for (qint64 id : m.leaderUserIds) {
    const BackendUser* user = state_.userById(id);
    Json leader{{"userId", id}, {"firstName", wireText(user ? user->firstName : QString())}};
    if (user && !user->lastName.isEmpty()) leader["lastName"] = wireText(user->lastName);
    if (user && !user->avatarUrl.isEmpty()) leader["avatarUrl"] = wireText(user->avatarUrl);
    leaders.push_back(leader);
  }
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
    item["leaders"] = ministryIdList(m.leaderUserIds);
    item["responsibles"] = ministryIdList(m.responsibleUserIds);
    item["members"] = ministryIdList(m.memberUserIds);
    QList<qint64> pinned(m.pinnedBy.begin(), m.pinnedBy.end());
    std::sort(pinned.begin(), pinned.end());
    item["pinnedBy"] = ministryIdList(pinned);
    Json chats = Json::array();
    for (const BackendMinistryChat& link : m.chats) {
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
