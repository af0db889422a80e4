#include "tests/support/backend/team_demo_seed.h"

namespace halvoren::testing {

using foundation::DateTime;
using foundation::Json;

namespace {

QList<qint64> seedIds(const Json& object, const char* key) {
  return jsonIntList(object, key).value_or(QList<qint64>());
}

}  // namespace

void seedTeamManagers(const Json& managers, WorkspaceMemberRoutes& members) {
  const auto roleId = jsonInt(managers, "roleId");
  if (!roleId) return;
  const qint64 workspaceId = jsonInt(managers, "workspaceId").value_or(0);
  QStringList codes;
  for (const Json& code : managers.value("permissions", Json::array()))
    codes.append(foundation::jsonString(code));
  members.addRole(
      BackendRole{workspaceId, *roleId, jsonText(managers, "name").value_or(QString()), false, codes});
  for (qint64 userId : seedIds(managers, "users")) members.grantRole(workspaceId, userId, *roleId);
}

void seedTeamFields(BackendTeam& team, const Json& seed, const BackendState& state) {
  team.id = jsonInt(seed, "id").value_or(0);
  team.workspaceId = jsonInt(seed, "workspaceId").value_or(0);
  team.name = jsonText(seed, "name").value_or(QString());
  team.description = jsonText(seed, "description");
  team.listedInDirectory = jsonBool(seed, "listedInDirectory").value_or(true);
  team.createdAt = DateTime::utc(2023, 9, 1) + std::chrono::hours(24 * team.id);
  if (jsonBool(seed, "archived").value_or(false)) team.archivedAt = DateTime::utc(2025, 6, 1);
  team.leaderUserIds = seedIds(seed, "leaders");
  team.responsibleUserIds = seedIds(seed, "responsibles");
  const DateTime joined = DateTime::utc(2024, 1, 1);
  for (qint64 userId : seedIds(seed, "members")) {
    if (!state.membership(userId, team.workspaceId) || team.memberUserIds.contains(userId)) continue;
    team.memberUserIds.append(userId);
    team.joinedAt.insert(userId, joined);
  }
  for (qint64 userId : seedIds(seed, "pinnedBy")) team.pinnedBy.insert(userId);
}

BackendTeamChat defaultTeamChatLink(TeamStore& store, const BackendTeam& team, const Json& chatSeed) {
  return BackendTeamChat{.id = store.nextLinkId++,
                         .title = jsonText(chatSeed, "title").value_or(team.name),
                         .isDefault = true,
                         .createdAt = team.createdAt,
                         .notReadyReads = static_cast<int>(jsonInt(chatSeed, "notReadyReads").value_or(0))};
}

void seedTeamChat(TeamStore& store, BackendTeam& team, const Json& chatSeed, DateTime now,
                  std::chrono::minutes gap) {
  BackendTeamChat& link = team.chats.last();
  if (link.notReadyReads > 0) return;
  ChatStore& chats = store.chats();
  store.makeChat(team, link);
  BackendChat* chat = chats.find(*link.chatId);
  chat->createdAt = team.createdAt;
  for (BackendChatMember& member : chat->members) member.joinedAt = team.createdAt;
  const Json messages = chatSeed.value("messages", Json::array());
  DateTime at = now - gap * static_cast<qint64>(messages.size() + 1);
  for (const Json& written : messages) {
    BackendMessage message;
    message.senderId = jsonInt(written, "sender");
    message.content = jsonText(written, "text").value_or(QString());
    at = at + gap;
    message.sentAt = at;
    chats.seedMessage(*chat, std::move(message));
  }
  // Everyone has read what was there before the backend started.
  const qint64 lastId = chat->messages.empty() ? 0 : chat->messages.back().id;
  for (BackendChatMember& member : chat->members) {
    member.lastReadMessageId = lastId;
    member.lastReadAt = now;
  }
}

}  // namespace halvoren::testing
