#include "tests/support/backend/team_store.h"

#include "foundation/async/clock.h"

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

BackendReply TeamStore::once(const BackendCall& call, const std::function<BackendReply()>& change) {
  return idempotent.once(call, change);
}

bool TeamStore::isManager(qint64 userId, qint64 workspaceId) const {
  return permissions(userId, workspaceId).contains(managePermission_);
}

bool TeamStore::leadsOrManages(const BackendTeam& team, qint64 userId, qint64 workspaceId) const {
  return team.leaderUserIds.contains(userId) || team.responsibleUserIds.contains(userId) ||
         isManager(userId, workspaceId);
}

std::optional<QString> TeamStore::leadingRole(const BackendTeam& team, qint64 userId,
                                              qint64 workspaceId) const {
  if (isManager(userId, workspaceId)) return u"ADMIN"_s;
  if (team.responsibleUserIds.contains(userId)) return u"RESPONSIBLE"_s;
  if (team.leaderUserIds.contains(userId)) return u"LEADER"_s;
  return std::nullopt;
}

QList<qint64> TeamStore::addMembers(BackendTeam& team, const QList<qint64>& userIds) {
  QList<qint64> added;
  for (qint64 userId : userIds) {
    if (team.memberUserIds.contains(userId) || added.contains(userId)) continue;
    team.memberUserIds.append(userId);
    team.joinedAt.insert(userId, state_.clock.now());
    added.append(userId);
    for (const BackendTeamChat& link : team.chats) {
      BackendChat* chat = link.chatId ? chats_.find(*link.chatId) : nullptr;
      if (chat) chats_.joinRosterChat(*chat, userId);
    }
  }
  return added;
}

void TeamStore::removeMember(BackendTeam& team, qint64 userId) {
  team.memberUserIds.removeAll(userId);
  team.joinedAt.remove(userId);
  team.pinnedBy.remove(userId);
  for (const BackendTeamChat& link : team.chats) {
    BackendChat* chat = link.chatId ? chats_.find(*link.chatId) : nullptr;
    if (chat) chats_.leaveRosterChat(*chat, userId);
  }
}

void TeamStore::readChats(BackendTeam& team) {
  for (BackendTeamChat& link : team.chats) {
    if (link.chatId) continue;
    if (link.notReadyReads > 0) --link.notReadyReads;
    if (link.notReadyReads == 0) makeChat(team, link);
  }
}

void TeamStore::makeChat(BackendTeam& team, BackendTeamChat& link) {
  const QList<qint64> people = link.participants.isEmpty() ? team.memberUserIds : link.participants;
  link.chatId = chats_.createRosterChat(team.workspaceId, link.title, team.description.value_or(QString()),
                                        people, team.leaderUserIds);
  link.notReadyReads = 0;
}

BackendChat& TeamStore::leaderChat(const BackendTeam& team, qint64 senderId) {
  if (const auto known = leaderChats.constFind({team.id, senderId}); known != leaderChats.constEnd()) {
    if (BackendChat* existing = chats_.find(*known)) return *existing;
  }
  const foundation::DateTime now = state_.clock.now();
  BackendChat chat;
  chat.type = u"GROUP"_s;
  chat.workspaceId = team.workspaceId;
  chat.name = team.name + u" · "_s + chats_.displayName(senderId);
  chat.members = {BackendChatMember{.userId = senderId, .role = u"MEMBER"_s, .joinedAt = now}};
  for (qint64 leader : team.leaderUserIds) {
    if (leader != senderId)
      chat.members.append(BackendChatMember{.userId = leader, .role = u"ADMIN"_s, .joinedAt = now});
  }
  BackendChat& added = chats_.addChat(std::move(chat));
  leaderChats.insert({team.id, senderId}, added.id);
  return added;
}

Json TeamStore::idList(const QList<qint64>& ids) {
  Json out = Json::array();
  for (qint64 id : ids) out.push_back(id);
  return out;
}

Json TeamStore::personJson(qint64 userId) const {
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

Json TeamStore::peopleJson(const QList<qint64>& userIds) const {
  Json out = Json::array();
  for (qint64 id : userIds) out.push_back(personJson(id));
  return out;
}

Json TeamStore::cardLeaderJson(qint64 userId) const {
  const BackendUser* user = state_.userById(userId);
  Json leader{{"userId", userId}, {"firstName", wireText(user ? user->firstName : QString())}};
  if (user && !user->lastName.isEmpty()) leader["lastName"] = wireText(user->lastName);
  if (user && !user->avatarUrl.isEmpty()) leader["avatarUrl"] = wireText(user->avatarUrl);
  return leader;
}

void TeamStore::putPeople(Json& out, const BackendTeam& team) const {
  out["leaderUserIds"] = idList(team.leaderUserIds);
  out["responsibleUserIds"] = idList(team.responsibleUserIds);
  out["leaders"] = peopleJson(team.leaderUserIds);
  out["responsibles"] = peopleJson(team.responsibleUserIds);
}

void TeamStore::putViewerCounts(Json& out, const BackendTeam& team, qint64 viewer) {
  out["isPinned"] = team.pinnedBy.contains(viewer);
  out["memberCount"] = team.memberUserIds.size();
}

void TeamStore::putMembership(Json& out, const BackendTeam& team, qint64 userId) const {
  const BackendMembership* membership = state_.membership(userId, team.workspaceId);
  out["isLeader"] = team.leaderUserIds.contains(userId);
  const bool external = membership && membership->status == u"EXTERNAL_GUEST";
  out["origin"] = external ? "EXTERNAL_GUEST" : "WORKSPACE";
  if (membership) out["membershipStatus"] = wireText(membership->status);
}

Json TeamStore::chatLinkHead(const BackendTeam& team, const BackendTeamChat& link, const char* teamKey) {
  Json out = Json::object();
  out["id"] = link.id;
  out[teamKey] = team.id;
  if (link.chatId) out["chatId"] = *link.chatId;
  out["title"] = wireText(link.title);
  out["isDefault"] = link.isDefault;
  out["createdAt"] = wireTime(link.createdAt);
  return out;
}

}  // namespace halvoren::testing
