#include "tests/support/backend/chat_routes.h"

#include "foundation/async/clock.h"

#include <algorithm>
#include <tuple>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

// The order of the chat list: pinned rows first, then by the newest activity, then by id; a cursor is the
// position of the last row of a page in that order.
using ListKey = std::tuple<int, qint64, qint64>;

QString cursorOf(const ListKey& key) {
  return QStringLiteral("c%1.%2.%3").arg(std::get<0>(key)).arg(std::get<1>(key)).arg(std::get<2>(key));
}

std::optional<ListKey> listCursor(const QString& cursor) {
  if (!cursor.startsWith(u'c')) return std::nullopt;
  const QStringList parts = cursor.mid(1).split(u'.');
  if (parts.size() != 3) return std::nullopt;
  bool a = false, b = false, c = false;
  ListKey key{parts[0].toInt(&a), parts[1].toLongLong(&b), parts[2].toLongLong(&c)};
  if (!a || !b || !c) return std::nullopt;
  return key;
}

}  // namespace

std::optional<BackendReply> ChatRoutes::route(const BackendCall& call) {
  if (call.match("GET", "chats")) return listChats(call);
  if (call.match("POST", "chats")) return createChat(call);
  if (call.match("GET", "chats/unread-total")) return unreadTotal(call);
  if (call.match("GET", "chats/available-channels")) return availableChannels(call);
  if (call.match("POST", "chats/saved")) return savedChat(call);
  if (auto a = call.match("GET", "chats/common-with/#")) return listCommonChats(call, a->id(0));
  if (auto a = call.match("GET", "chats/personal-with/#")) return personalChatWith(call, a->id(0));
  if (auto a = call.match("POST", "chats/#/typing")) return typing(call, a->id(0));
  if (auto a = call.match("GET", "chats/#")) return getChat(call, a->id(0));
  if (auto a = call.match("PATCH", "chats/#")) return updateChat(call, a->id(0));
  if (auto a = call.match("DELETE", "chats/#")) return deleteChat(call, a->id(0));
  if (auto a = call.match("POST", "chats/#/read")) return markRead(call, a->id(0));
  if (auto a = call.match("PATCH", "chats/#/membership")) return updateMembership(call, a->id(0));
  if (auto a = call.match("POST", "chats/#/subscribe")) return subscribeChannel(call, a->id(0));
  if (auto a = call.match("POST", "chats/#/avatar/finalize")) return setAvatar(call, a->id(0), false);
  if (auto a = call.match("DELETE", "chats/#/avatar")) return setAvatar(call, a->id(0), true);
  return std::nullopt;
}

BackendReply ChatRoutes::listChats(const BackendCall& call) {
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(30), 1, 100);
  const bool archived = call.query(u"archived"_s) == u"true"_s;
  const std::optional<QString> scope = call.query(u"scope"_s);
  const QString q = call.query(u"q"_s).value_or(QString()).trimmed();
  QSet<qint64> ids;
  for (const QString& id : call.queryAll(u"ids"_s)) ids.insert(id.toLongLong());
  std::optional<ListKey> after;
  if (const std::optional<QString> cursor = call.query(u"cursor"_s)) {
    after = listCursor(*cursor);
    if (!after) return state_.fail(400, u"REQUEST.INVALID"_s, u"Unknown cursor"_s);
  }

  QList<std::pair<ListKey, const BackendChat*>> rows;
  for (const auto& [id, chat] : store_.chats) {
    const BackendChatMember* me = ChatStore::member(chat, call.userId());
    if (!me) continue;
    if (!ids.isEmpty()) {
      if (!ids.contains(id)) continue;
    } else if (me->archived != archived) {
      continue;
    }
    if (scope == u"ACTIVE_WORKSPACE" && chat.workspaceId && *chat.workspaceId != call.workspaceId()) continue;
    if (!q.isEmpty()) {
      QString haystack = chat.name;
      for (const BackendChatMember& m : chat.members) {
        if (m.userId != call.userId()) haystack += u' ' + store_.displayName(m.userId);
      }
      if (!haystack.contains(q, Qt::CaseInsensitive)) continue;
    }
    const ListKey key{me->pinned ? 1 : 0, store_.lastActivity(chat).microsecondsSinceEpoch(), chat.id};
    rows.append({key, &chat});
  }
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  Json items = Json::array();
  std::optional<ListKey> last;
  bool hasMore = false;
  for (const auto& [key, chat] : rows) {
    if (after && !(key < *after)) continue;
    if (items.size() == static_cast<size_t>(size)) {
      hasMore = true;
      break;
    }
    items.push_back(store_.listItemJson(*chat, call.userId()));
    last = key;
  }
  return state_.page(items, hasMore && last ? std::optional(cursorOf(*last)) : std::nullopt, hasMore);
}

BackendReply ChatRoutes::listCommonChats(const BackendCall& call, qint64 otherUserId) {
  Json items = Json::array();
  for (const auto& [id, chat] : store_.chats) {
    if (chat.type == u"PERSONAL" || !ChatStore::member(chat, call.userId()) ||
        !ChatStore::member(chat, otherUserId)) {
      continue;
    }
    if (items.size() < 20) items.push_back(store_.listItemJson(chat, call.userId()));
  }
  return state_.page(items, std::nullopt, false);
}

BackendChat* ChatRoutes::personalChat(qint64 userA, qint64 userB) {
  for (auto& [id, chat] : store_.chats) {
    if (chat.type != u"PERSONAL" || chat.savedSelf || chat.members.size() != 2) continue;
    if (ChatStore::member(chat, userA) && ChatStore::member(chat, userB)) return &chat;
  }
  return nullptr;
}

BackendReply ChatRoutes::personalChatWith(const BackendCall& call, qint64 otherUserId) {
  const BackendChat* chat = personalChat(call.userId(), otherUserId);
  return state_.ok(chat ? store_.chatJson(*chat, call.userId()) : Json(nullptr));
}

BackendReply ChatRoutes::unreadTotal(const BackendCall& call) {
  qint64 total = 0;
  qint64 noWorkspace = 0;
  std::map<qint64, qint64> byWorkspace;
  for (const auto& [id, chat] : store_.chats) {
    if (!ChatStore::member(chat, call.userId())) continue;
    const int unread = store_.unreadCount(chat, call.userId());
    total += unread;
    if (chat.workspaceId) {
      byWorkspace[*chat.workspaceId] += unread;
    } else {
      noWorkspace += unread;
    }
  }
  Json entries = Json::array();
  for (const auto& [workspaceId, unread] : byWorkspace) {
    entries.push_back(Json{{"workspaceId", workspaceId}, {"unread", unread}});
  }
  return state_.ok(Json{{"total", total}, {"byWorkspace", entries}, {"noWorkspaceUnread", noWorkspace}});
}

BackendReply ChatRoutes::typing(const BackendCall& call, qint64 chatId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  store_.publishChat(*chat, Json{{"event", "chat.typing"},
                                 {"chatId", chatId},
                                 {"userId", call.userId()},
                                 {"displayName", wireText(store_.displayName(call.userId()))}});
  return state_.ok(nullptr);
}

BackendReply ChatRoutes::getChat(const BackendCall& call, qint64 chatId) {
  BackendChat* chat = store_.find(chatId);
  // A channel open to its workspace can be looked at before subscribing.
  if (chat && !ChatStore::member(*chat, call.userId()) && chat->type == u"CHANNEL" &&
      chat->channelVisibility == u"WORKSPACE_ONLY" && chat->workspaceId &&
      state_.membership(call.userId(), *chat->workspaceId)) {
    return state_.ok(store_.chatJson(*chat, call.userId()));
  }
  BackendReply refusal;
  chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  return state_.ok(store_.chatJson(*chat, call.userId()));
}

BackendReply ChatRoutes::markRead(const BackendCall& call, qint64 chatId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  const std::optional<Json> body = call.body();
  const std::optional<qint64> messageId = body ? jsonInt(*body, "messageId") : std::nullopt;
  if (!messageId) return state_.fail(400, u"REQUEST.INVALID"_s, u"messageId is required"_s);
  BackendChatMember* me = ChatStore::member(*chat, call.userId());
  const qint64 newest = chat->messages.empty() ? 0 : chat->messages.back().id;
  const qint64 upTo = std::min(*messageId, newest);
  // A read mark never moves back.
  if (upTo <= me->lastReadMessageId) return state_.ok(nullptr);
  const qint64 previous = me->lastReadMessageId;
  me->lastReadMessageId = upTo;
  me->lastReadAt = state_.clock.now();
  Json read = Json{
      {"event", "chat.read"}, {"chatId", chatId}, {"userId", call.userId()}, {"lastReadMessageId", upTo}};
  if (previous > 0) read["previousLastReadMessageId"] = previous;
  store_.publishChat(*chat, read);
  store_.publishUser(call.userId(), Json{{"event", "chat.activity"},
                                         {"chatId", chatId},
                                         {"unreadCount", store_.unreadCount(*chat, call.userId())},
                                         {"lastMessageId", upTo},
                                         {"kind", "CLEAR"}});
  return state_.ok(nullptr);
}

BackendReply ChatRoutes::deleteChat(const BackendCall& call, qint64 chatId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  if (chat->type != u"PERSONAL" && ChatStore::member(*chat, call.userId())->role != u"OWNER") {
    return state_.fail(403, u"MESSENGER.NOT_OWNER"_s, u"Only the owner can delete this chat"_s);
  }
  const QList<BackendChatMember> members = chat->members;
  store_.chats.erase(chatId);
  for (const BackendChatMember& m : members) {
    store_.publishUser(m.userId, Json{{"event", "chat.removed"}, {"chatId", chatId}, {"reason", "DELETED"}});
  }
  return state_.ok(nullptr);
}

BackendReply ChatRoutes::updateMembership(const BackendCall& call, qint64 chatId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  BackendChatMember* me = ChatStore::member(*chat, call.userId());
  const Json body = call.body().value_or(Json::object());
  if (auto muted = jsonBool(body, "muted")) me->muted = *muted;
  if (auto pinned = jsonBool(body, "pinned")) me->pinned = *pinned;
  if (auto archived = jsonBool(body, "archived")) me->archived = *archived;
  return state_.ok(
      Json{{"chatId", chatId}, {"muted", me->muted}, {"pinned", me->pinned}, {"archived", me->archived}});
}

BackendReply ChatRoutes::createChat(const BackendCall& call) {
  const Json body = call.body().value_or(Json::object());
  const QString type = jsonText(body, "type").value_or(QString());
  const DateTime now = state_.clock.now();
  if (type == u"PERSONAL") {
    const std::optional<qint64> other = jsonInt(body, "otherUserId");
    if (!other || *other == call.userId()) {
      return state_.fail(400, u"REQUEST.INVALID"_s, u"otherUserId must name another user"_s);
    }
    if (!state_.userById(*other)) return state_.fail(404, u"USER.NOT_FOUND"_s, u"User not found"_s);
    if (BackendChat* existing = personalChat(call.userId(), *other)) {
      return state_.ok(store_.chatJson(*existing, call.userId()));
    }
    BackendChat chat;
    chat.type = type;
    chat.members = {BackendChatMember{.userId = call.userId(), .role = u"MEMBER"_s, .joinedAt = now},
                    BackendChatMember{.userId = *other, .role = u"MEMBER"_s, .joinedAt = now}};
    return state_.ok(store_.chatJson(store_.addChat(std::move(chat)), call.userId()));
  }
  if (type != u"GROUP" && type != u"CHANNEL") {
    return state_.fail(400, u"MESSENGER.INVALID_CHAT_TYPE"_s, u"Unknown chat type"_s);
  }
  const QString name = jsonText(body, "name").value_or(QString()).trimmed();
  if (name.isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"name is required"_s);
  const qint64 workspaceId = jsonInt(body, "workspaceId").value_or(call.workspaceId());
  if (!state_.membership(call.userId(), workspaceId)) {
    return state_.fail(403, type == u"CHANNEL" ? u"CHANNEL.CREATE_FORBIDDEN"_s : u"CHAT.NOT_VISIBLE"_s,
                       u"Not a member of that workspace"_s);
  }
  BackendChat chat;
  chat.type = type;
  chat.name = name;
  chat.description = jsonText(body, "description").value_or(QString());
  chat.workspaceId = workspaceId;
  if (type == u"CHANNEL") {
    chat.channelVisibility = jsonText(body, "channelVisibility").value_or(u"WORKSPACE_ONLY"_s);
  }
  chat.members.append(BackendChatMember{.userId = call.userId(), .role = u"OWNER"_s, .joinedAt = now});
  for (qint64 id : jsonIntList(body, "participantIds").value_or(QList<qint64>())) {
    if (id == call.userId() || ChatStore::member(chat, id)) continue;
    if (!state_.userById(id) || !state_.membership(id, workspaceId)) {
      return state_.fail(403, u"CHAT.PARTICIPANT_NOT_ELIGIBLE"_s,
                         QStringLiteral("User %1 cannot join this chat").arg(id));
    }
    chat.members.append(BackendChatMember{.userId = id, .role = u"MEMBER"_s, .joinedAt = now});
  }
  return state_.ok(store_.chatJson(store_.addChat(std::move(chat)), call.userId()));
}

void ChatRoutes::announceChange(const BackendChat& chat, qint64 actorId) {
  store_.publishChat(chat, Json{{"event", "chat.updated"}, {"chatId", chat.id}, {"actorId", actorId}});
}

BackendReply ChatRoutes::subscribeChannel(const BackendCall& call, qint64 chatId) {
  BackendChat* chat = store_.find(chatId);
  if (!chat) return state_.fail(404, u"MESSENGER.CHAT_NOT_FOUND"_s, u"Chat not found"_s);
  if (chat->type != u"CHANNEL") {
    return state_.fail(400, u"MESSENGER.INVALID_CHAT_TYPE"_s, u"Only channels take subscribers"_s);
  }
  if (!ChatStore::member(*chat, call.userId())) {
    if (chat->channelVisibility != u"WORKSPACE_ONLY" || !chat->workspaceId ||
        !state_.membership(call.userId(), *chat->workspaceId)) {
      return state_.fail(403, u"CHANNEL.NOT_SUBSCRIBABLE"_s, u"This channel takes no subscribers"_s);
    }
    chat->members.append(
        BackendChatMember{.userId = call.userId(), .role = u"MEMBER"_s, .joinedAt = state_.clock.now()});
    store_.publishChat(*chat, Json{{"event", "chat.participant"},
                                   {"chatId", chatId},
                                   {"userId", call.userId()},
                                   {"actorId", call.userId()},
                                   {"type", "participant_added"}});
    store_.publishUser(call.userId(), Json{{"event", "chat.participant.self"},
                                           {"chatId", chatId},
                                           {"action", "added"},
                                           {"actorId", call.userId()}});
  }
  return state_.ok(store_.chatJson(*chat, call.userId()));
}

BackendReply ChatRoutes::setAvatar(const BackendCall& call, qint64 chatId, bool remove) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  if (chat->type == u"PERSONAL") {
    return state_.fail(400, u"MESSENGER.INVALID_CHAT_TYPE"_s, u"A personal chat has no avatar of its own"_s);
  }
  if (!store_.can(*chat, call.userId(), u"MANAGE_INFO"_s)) {
    return state_.fail(403, u"MESSENGER.CAPABILITY_DENIED"_s, u"Not allowed to change this chat"_s);
  }
  if (remove) {
    chat->avatarMediaUploadId.reset();
    announceChange(*chat, call.userId());
    return state_.ok(nullptr);
  }
  const std::optional<Json> body = call.body();
  const std::optional<qint64> mediaId = body ? jsonInt(*body, "mediaUploadId") : std::nullopt;
  if (!mediaId || !store_.media.contains(*mediaId)) {
    return state_.fail(400, u"REQUEST.INVALID"_s, u"Unknown mediaUploadId"_s);
  }
  chat->avatarMediaUploadId = *mediaId;
  announceChange(*chat, call.userId());
  return state_.ok(store_.chatJson(*chat, call.userId()));
}

BackendReply ChatRoutes::updateChat(const BackendCall& call, qint64 chatId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  if (chat->type == u"PERSONAL") {
    return state_.fail(400, u"MESSENGER.INVALID_CHAT_TYPE"_s, u"A personal chat has no settings"_s);
  }
  if (!store_.can(*chat, call.userId(), u"MANAGE_INFO"_s)) {
    return state_.fail(403, u"MESSENGER.CAPABILITY_DENIED"_s, u"Not allowed to change this chat"_s);
  }
  const Json body = call.body().value_or(Json::object());
  if (auto name = jsonText(body, "name")) {
    if (name->trimmed().isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"name is empty"_s);
    chat->name = name->trimmed();
  }
  if (auto description = jsonText(body, "description")) chat->description = *description;
  if (auto visible = jsonBool(body, "historyVisibleToNewMembers"))
    chat->historyVisibleToNewMembers = *visible;
  if (auto pin = jsonBool(body, "membersCanPin")) chat->membersCanPin = *pin;
  announceChange(*chat, call.userId());
  return state_.ok(store_.chatJson(*chat, call.userId()));
}

BackendReply ChatRoutes::savedChat(const BackendCall& call) {
  for (auto& [id, chat] : store_.chats) {
    if (chat.savedSelf && ChatStore::member(chat, call.userId())) {
      return state_.ok(store_.chatJson(chat, call.userId()));
    }
  }
  BackendChat chat;
  chat.type = u"PERSONAL"_s;
  chat.savedSelf = true;
  chat.members = {
      BackendChatMember{.userId = call.userId(), .role = u"OWNER"_s, .joinedAt = state_.clock.now()}};
  return state_.ok(store_.chatJson(store_.addChat(std::move(chat)), call.userId()));
}

BackendReply ChatRoutes::availableChannels(const BackendCall& call) {
  const std::optional<qint64> workspaceId = call.queryInt(u"workspaceId"_s);
  if (!workspaceId) return state_.fail(400, u"REQUEST.INVALID"_s, u"workspaceId is required"_s);
  if (!state_.membership(call.userId(), *workspaceId)) {
    return state_.fail(403, u"WORKSPACE.ACCESS_DENIED"_s, u"Not a member of that workspace"_s);
  }
  Json channels = Json::array();
  for (const auto& [id, chat] : store_.chats) {
    if (chat.workspaceId != workspaceId || chat.type == u"PERSONAL") continue;
    const bool joined = ChatStore::member(chat, call.userId()) != nullptr;
    const bool selfJoin = chat.type == u"CHANNEL" && chat.channelVisibility == u"WORKSPACE_ONLY";
    if (!joined && !selfJoin) continue;
    Json item = Json::object();
    item["id"] = chat.id;
    item["name"] = wireText(chat.name);
    item["chatType"] = wireText(chat.type);
    if (!chat.description.isEmpty()) item["description"] = wireText(chat.description);
    if (chat.type == u"CHANNEL") item["subscriberCount"] = chat.members.size();
    item["selfJoin"] = selfJoin;
    item["joined"] = joined;
    channels.push_back(item);
  }
  return state_.ok(Json{{"channels", channels}});
}

}  // namespace halvoren::testing
