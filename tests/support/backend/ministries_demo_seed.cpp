#include "tests/support/backend/ministries_demo_seed.h"

#include "foundation/async/clock.h"
#include "tests/support/backend/backend_call.h"

#include <QtCore/QFile>

#include <algorithm>
#include <cstdio>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

// Chats of the seed take their ids from here, clear of the chat seed's and the groups seed's.
constexpr qint64 kMinistrySeedChatIdBase = 2001;

QList<qint64> seedIds(const Json& object, const char* key) {
  return jsonIntList(object, key).value_or(QList<qint64>());
}

}  // namespace

bool loadMinistriesDemoSeed(MinistriesStore& store, WorkspaceMemberRoutes& members) {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_ministries.json"));
  Json data;
  try {
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot be read");
    data = foundation::parseJson(file.readAll());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_ministries.json: %s\n", e.what());
    return false;
  }
  BackendState& state = store.state();
  ChatStore& chats = store.chats();
  const Json managers = data.value("managers", Json::object());
  if (const auto roleId = jsonInt(managers, "roleId")) {
    const qint64 workspaceId = jsonInt(managers, "workspaceId").value_or(0);
    QStringList codes;
    for (const Json& code : managers.value("permissions", Json::array()))
      codes.append(foundation::jsonString(code));
    members.addRole(
        BackendRole{workspaceId, *roleId, jsonText(managers, "name").value_or(QString()), false, codes});
    for (qint64 userId : seedIds(managers, "users")) members.grantRole(workspaceId, userId, *roleId);
  }

  const qint64 runtimeChatId = chats.nextChatId;
  chats.nextChatId = std::max(chats.nextChatId, kMinistrySeedChatIdBase);
  const DateTime now = state.clock.now();
  for (const Json& seed : data.value("ministries", Json::array())) {
    BackendMinistry m;
    m.id = jsonInt(seed, "id").value_or(0);
    m.workspaceId = jsonInt(seed, "workspaceId").value_or(0);
    m.name = jsonText(seed, "name").value_or(QString());
    m.description = jsonText(seed, "description");
    m.parentId = jsonInt(seed, "parentId");
    m.attendanceEnabled = jsonBool(seed, "attendanceEnabled").value_or(false);
    m.isCrossChurch = jsonBool(seed, "isCrossChurch").value_or(false);
    m.listedInDirectory = jsonBool(seed, "listedInDirectory").value_or(true);
    m.createdAt = DateTime::utc(2023, 9, 1) + std::chrono::hours(24 * m.id);
    if (jsonBool(seed, "archived").value_or(false)) m.archivedAt = DateTime::utc(2025, 6, 1);
    m.leaderUserIds = seedIds(seed, "leaders");
    m.responsibleUserIds = seedIds(seed, "responsibles");
    for (qint64 userId : seedIds(seed, "members")) {
      if (state.membership(userId, m.workspaceId) && !m.memberUserIds.contains(userId))
        m.memberUserIds.append(userId);
    }
    for (qint64 userId : seedIds(seed, "pinnedBy")) m.pinnedBy.insert(userId);
    const Json chatSeed = seed.value("chat", Json::object());
    m.chats.append(BackendMinistryChat{.id = store.nextLinkId++,
                                       .title = jsonText(chatSeed, "title").value_or(m.name),
                                       .isDefault = true,
                                       .createdAt = m.createdAt});
    const qint64 id = m.id;
    BackendMinistry& added = store.ministries.emplace(id, std::move(m)).first->second;
    store.nextMinistryId = std::max(store.nextMinistryId, id + 1);
    BackendMinistryChat& link = added.chats.last();
    store.makeChat(added, link);
    BackendChat* chat = chats.find(*link.chatId);
    chat->createdAt = added.createdAt;
    for (BackendChatMember& member : chat->members) member.joinedAt = added.createdAt;
    const Json messages = chatSeed.value("messages", Json::array());
    DateTime at = now - std::chrono::minutes(30) * static_cast<qint64>(messages.size() + 1);
    for (const Json& written : messages) {
      BackendMessage message;
      message.senderId = jsonInt(written, "sender");
      message.content = jsonText(written, "text").value_or(QString());
      at = at + std::chrono::minutes(30);
      message.sentAt = at;
      chats.seedMessage(*chat, std::move(message));
    }
    const qint64 lastId = chat->messages.empty() ? 0 : chat->messages.back().id;
    for (BackendChatMember& member : chat->members) {
      member.lastReadMessageId = lastId;
      member.lastReadAt = now;
    }
  }
  chats.nextChatId = runtimeChatId;
  return !store.ministries.empty();
}

}  // namespace halvoren::testing
