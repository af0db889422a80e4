#include "tests/support/backend/chat_member_routes.h"

#include "foundation/async/clock.h"

#include <QtCore/QRandomGenerator>

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

const QStringList& roles() {
  static const QStringList all = {u"OWNER"_s, u"ADMIN"_s, u"MEMBER"_s, u"EXTERNAL_GUEST"_s};
  return all;
}

}  // namespace

std::optional<BackendReply> ChatMemberRoutes::publicRoute(const BackendRequest& request) {
  static const QString prefix = u"/api/v1/public/chat-invites/"_s;
  if (request.method != u"GET" || !request.path.startsWith(prefix)) return std::nullopt;
  const QString token = request.path.mid(prefix.size());
  if (token.isEmpty() || token.contains(u'/')) return std::nullopt;
  return preview(token);
}

std::optional<BackendReply> ChatMemberRoutes::route(const BackendCall& call) {
  if (auto a = call.match("GET", "chats/#/participants")) return list(call, a->id(0));
  if (auto a = call.match("POST", "chats/#/participants")) return add(call, a->id(0));
  if (auto a = call.match("DELETE", "chats/#/participants/#")) return remove(call, a->id(0), a->id(1));
  if (auto a = call.match("PATCH", "chats/#/participants/#")) return setRole(call, a->id(0), a->id(1));
  if (auto a = call.match("PATCH", "chats/#/participants/#/capabilities")) {
    return setCapabilities(call, a->id(0), a->id(1));
  }
  if (auto a = call.match("POST", "chats/#/invites")) return createInvite(call, a->id(0));
  if (auto a = call.match("GET", "chats/#/invites")) return listInvites(call, a->id(0));
  if (auto a = call.match("DELETE", "chats/#/invites/#")) return revokeInvite(call, a->id(0), a->id(1));
  if (auto a = call.match("POST", "chats/invites/*/accept")) return accept(call, a->text(0));
  return std::nullopt;
}

BackendChat* ChatMemberRoutes::managedChat(const BackendCall& call, qint64 chatId, BackendReply& refusal) {
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return nullptr;
  if (chat->type == u"PERSONAL") {
    refusal =
        state_.fail(400, u"MESSENGER.INVALID_CHAT_TYPE"_s, u"A personal chat has no members to manage"_s);
    return nullptr;
  }
  if (!store_.can(*chat, call.userId(), u"MANAGE_PARTICIPANTS"_s)) {
    refusal = state_.fail(403, u"MESSENGER.NOT_ADMIN_OR_OWNER"_s, u"Only admins manage the members"_s);
    return nullptr;
  }
  return chat;
}

void ChatMemberRoutes::participantEvent(const BackendChat& chat, qint64 userId, qint64 actorId,
                                        const char* type) {
  store_.publishChat(chat, Json{{"event", "chat.participant"},
                                {"chatId", chat.id},
                                {"userId", userId},
                                {"actorId", actorId},
                                {"type", type}});
}

void ChatMemberRoutes::joined(BackendChat& chat, qint64 userId, qint64 actorId) {
  chat.members.append(
      BackendChatMember{.userId = userId, .role = u"MEMBER"_s, .joinedAt = state_.clock.now()});
  participantEvent(chat, userId, actorId, "participant_added");
  store_.publishUser(userId, Json{{"event", "chat.participant.self"},
                                  {"chatId", chat.id},
                                  {"action", "added"},
                                  {"actorId", actorId}});
}

BackendReply ChatMemberRoutes::list(const BackendCall& call, qint64 chatId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  Json items = Json::array();
  for (const BackendChatMember& m : chat->members) items.push_back(store_.participantJson(*chat, m));
  return state_.ok(items);
}

BackendReply ChatMemberRoutes::add(const BackendCall& call, qint64 chatId) {
  BackendReply refusal;
  BackendChat* chat = managedChat(call, chatId, refusal);
  if (!chat) return refusal;
  const std::optional<Json> body = call.body();
  const std::optional<QList<qint64>> ids = body ? jsonIntList(*body, "userIds") : std::nullopt;
  if (!ids) return state_.fail(400, u"REQUEST.INVALID"_s, u"userIds is required"_s);
  for (qint64 id : *ids) {
    if (!state_.userById(id) || (chat->workspaceId && !state_.membership(id, *chat->workspaceId))) {
      return state_.fail(403, u"CHAT.PARTICIPANT_NOT_ELIGIBLE"_s,
                         QStringLiteral("User %1 cannot join this chat").arg(id));
    }
  }
  Json added = Json::array();
  for (qint64 id : *ids) {
    if (ChatStore::member(*chat, id)) continue;
    joined(*chat, id, call.userId());
    added.push_back(id);
  }
  return state_.ok(Json{{"addedUserIds", added}});
}

BackendReply ChatMemberRoutes::remove(const BackendCall& call, qint64 chatId, qint64 userId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  if (chat->type == u"PERSONAL") {
    return state_.fail(400, u"MESSENGER.INVALID_CHAT_TYPE"_s, u"Nobody leaves a personal chat"_s);
  }
  const bool leaving = userId == call.userId();
  if (!leaving && !store_.can(*chat, call.userId(), u"MANAGE_PARTICIPANTS"_s)) {
    return state_.fail(403, u"MESSENGER.NOT_ADMIN_OR_OWNER"_s, u"Only admins remove members"_s);
  }
  const BackendChatMember* target = ChatStore::member(*chat, userId);
  if (!target) return state_.fail(404, u"MESSENGER.NOT_PARTICIPANT"_s, u"Not a participant of this chat"_s);
  const BackendChatMember* me = ChatStore::member(*chat, call.userId());
  if (!leaving && target->role == u"OWNER" && me->role != u"OWNER") {
    return state_.fail(403, u"MESSENGER.NOT_OWNER"_s, u"Only an owner removes an owner"_s);
  }
  const auto owners = std::count_if(chat->members.begin(), chat->members.end(),
                                    [](const BackendChatMember& m) { return m.role == u"OWNER"; });
  if (target->role == u"OWNER" && owners == 1 && chat->members.size() > 1) {
    return state_.fail(400, u"MESSENGER.LAST_OWNER"_s, u"Hand the chat to another owner first"_s);
  }
  chat->members.removeIf([userId](const BackendChatMember& m) { return m.userId == userId; });
  participantEvent(*chat, userId, call.userId(), "participant_removed");
  store_.publishUser(userId, Json{{"event", "chat.participant.self"},
                                  {"chatId", chatId},
                                  {"action", "removed"},
                                  {"actorId", call.userId()}});
  store_.publishUser(
      userId, Json{{"event", "chat.removed"}, {"chatId", chatId}, {"reason", leaving ? "LEFT" : "REMOVED"}});
  if (chat->members.isEmpty()) store_.chats.erase(chatId);
  return state_.ok(nullptr);
}

BackendReply ChatMemberRoutes::setRole(const BackendCall& call, qint64 chatId, qint64 userId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  if (chat->type == u"PERSONAL") {
    return state_.fail(400, u"MESSENGER.INVALID_CHAT_TYPE"_s, u"A personal chat has no roles"_s);
  }
  if (ChatStore::member(*chat, call.userId())->role != u"OWNER") {
    return state_.fail(403, u"MESSENGER.NOT_OWNER"_s, u"Only an owner changes roles"_s);
  }
  BackendChatMember* target = ChatStore::member(*chat, userId);
  if (!target) return state_.fail(404, u"MESSENGER.NOT_PARTICIPANT"_s, u"Not a participant of this chat"_s);
  const std::optional<Json> body = call.body();
  const QString role = (body ? jsonText(*body, "role") : std::nullopt).value_or(QString());
  if (!roles().contains(role)) return state_.fail(400, u"REQUEST.INVALID"_s, u"Unknown role"_s);
  const auto owners = std::count_if(chat->members.begin(), chat->members.end(),
                                    [](const BackendChatMember& m) { return m.role == u"OWNER"; });
  if (target->role == u"OWNER" && role != u"OWNER" && owners == 1) {
    return state_.fail(400, u"MESSENGER.LAST_OWNER"_s, u"A chat keeps at least one owner"_s);
  }
  target->role = role;
  participantEvent(*chat, userId, call.userId(), "participant_role_updated");
  return state_.ok(store_.participantJson(*chat, *target));
}

BackendReply ChatMemberRoutes::setCapabilities(const BackendCall& call, qint64 chatId, qint64 userId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  if (chat->type == u"PERSONAL") {
    return state_.fail(400, u"MESSENGER.INVALID_CHAT_TYPE"_s, u"A personal chat has no roles"_s);
  }
  if (!ChatStore::isAdmin(*ChatStore::member(*chat, call.userId()))) {
    return state_.fail(403, u"MESSENGER.NOT_ADMIN_OR_OWNER"_s, u"Only admins change capabilities"_s);
  }
  BackendChatMember* target = ChatStore::member(*chat, userId);
  if (!target) return state_.fail(404, u"MESSENGER.NOT_PARTICIPANT"_s, u"Not a participant of this chat"_s);
  const Json body = call.body().value_or(Json::object());
  const auto it = body.find("capabilities");
  if (it == body.end() || it->is_null()) {
    target->capabilityOverride.reset();
  } else if (it->is_array()) {
    QStringList capabilities;
    for (const Json& name : *it) {
      if (name.is_string()) capabilities.append(foundation::jsonString(name));
    }
    target->capabilityOverride = capabilities;
  } else {
    return state_.fail(400, u"REQUEST.INVALID"_s, u"capabilities must be a list"_s);
  }
  participantEvent(*chat, userId, call.userId(), "participant_role_updated");
  return state_.ok(store_.participantJson(*chat, *target));
}

QString ChatMemberRoutes::inviteStatus(const BackendInvite& invite) const {
  if (invite.revoked) return u"REVOKED"_s;
  if (!state_.clock.now().isBefore(invite.expiresAt)) return u"EXPIRED"_s;
  if (!invite.unlimitedUses && invite.maxUses && invite.usedCount >= *invite.maxUses) return u"EXHAUSTED"_s;
  return u"ACTIVE"_s;
}

BackendReply ChatMemberRoutes::createInvite(const BackendCall& call, qint64 chatId) {
  BackendReply refusal;
  BackendChat* chat = managedChat(call, chatId, refusal);
  if (!chat) return refusal;
  const Json body = call.body().value_or(Json::object());
  BackendInvite invite;
  invite.unlimitedUses = jsonBool(body, "unlimitedUses").value_or(false);
  invite.maxUses = jsonInt(body, "maxUses");
  const qint64 days = jsonInt(body, "expiresInDays").value_or(7);
  if (days < 1 || days > 365 || (invite.maxUses && *invite.maxUses < 1)) {
    return state_.fail(400, u"MESSENGER.INVITE_INVALID_PARAMETERS"_s, u"Invalid invite parameters"_s);
  }
  if (invite.unlimitedUses) invite.maxUses.reset();
  invite.id = store_.nextRecordId++;
  QByteArray random(12, Qt::Uninitialized);
  for (char& c : random) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
  invite.token =
      QString::fromLatin1(random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
  invite.createdAt = state_.clock.now();
  invite.expiresAt = invite.createdAt + std::chrono::hours(24 * days);
  invite.createdBy = call.userId();
  chat->invites.append(invite);
  Json json = Json::object();
  json["id"] = invite.id;
  json["token"] = wireText(invite.token);
  if (invite.maxUses) json["maxUses"] = *invite.maxUses;
  json["unlimitedUses"] = invite.unlimitedUses;
  json["usedCount"] = invite.usedCount;
  json["expiresAt"] = wireTime(invite.expiresAt);
  json["createdAt"] = wireTime(invite.createdAt);
  return state_.ok(json);
}

BackendReply ChatMemberRoutes::listInvites(const BackendCall& call, qint64 chatId) {
  BackendReply refusal;
  BackendChat* chat = managedChat(call, chatId, refusal);
  if (!chat) return refusal;
  Json items = Json::array();
  for (const BackendInvite& invite : chat->invites) {
    Json json = Json::object();
    json["id"] = invite.id;
    if (invite.maxUses) json["maxUses"] = *invite.maxUses;
    json["unlimitedUses"] = invite.unlimitedUses;
    json["usedCount"] = invite.usedCount;
    json["expiresAt"] = wireTime(invite.expiresAt);
    json["createdAt"] = wireTime(invite.createdAt);
    json["createdBy"] = invite.createdBy;
    json["status"] = wireText(inviteStatus(invite));
    items.push_back(json);
  }
  return state_.ok(items);
}

BackendReply ChatMemberRoutes::revokeInvite(const BackendCall& call, qint64 chatId, qint64 inviteId) {
  BackendReply refusal;
  BackendChat* chat = managedChat(call, chatId, refusal);
  if (!chat) return refusal;
  for (BackendInvite& invite : chat->invites) {
    if (invite.id != inviteId) continue;
    invite.revoked = true;
    return state_.ok(nullptr);
  }
  return state_.fail(404, u"MESSENGER.INVITE_NOT_FOUND"_s, u"Invite not found"_s);
}

std::pair<BackendChat*, BackendInvite*> ChatMemberRoutes::invite(const QString& token) {
  for (auto& [id, chat] : store_.chats) {
    for (BackendInvite& invite : chat.invites) {
      if (invite.token == token) return {&chat, &invite};
    }
  }
  return {nullptr, nullptr};
}

BackendReply ChatMemberRoutes::preview(const QString& token) {
  const auto [chat, found] = invite(token);
  if (!found) return state_.fail(404, u"MESSENGER.INVITE_NOT_FOUND"_s, u"Invite not found"_s);
  Json json = Json::object();
  json["chatName"] = wireText(chat->name);
  for (const BackendWorkspace& w : state_.workspaces) {
    if (chat->workspaceId == w.id) json["inviterWorkspaceName"] = wireText(w.name);
  }
  json["expiresAt"] = wireTime(found->expiresAt);
  json["status"] = wireText(inviteStatus(*found));
  json["consentRequired"] = false;
  return state_.ok(json);
}

BackendReply ChatMemberRoutes::accept(const BackendCall& call, const QString& token) {
  const auto [chat, found] = invite(token);
  if (!found) return state_.fail(404, u"MESSENGER.INVITE_NOT_FOUND"_s, u"Invite not found"_s);
  if (!ChatStore::member(*chat, call.userId())) {
    const QString status = inviteStatus(*found);
    if (status == u"REVOKED") return state_.fail(410, u"MESSENGER.INVITE_REVOKED"_s, u"Invite revoked"_s);
    if (status == u"EXPIRED") return state_.fail(410, u"MESSENGER.INVITE_EXPIRED"_s, u"Invite expired"_s);
    if (status == u"EXHAUSTED") return state_.fail(410, u"MESSENGER.INVITE_EXHAUSTED"_s, u"Invite used up"_s);
    ++found->usedCount;
    joined(*chat, call.userId(), found->createdBy);
  }
  return state_.ok(Json{{"chat", store_.chatJson(*chat, call.userId())},
                        {"role", wireText(ChatStore::member(*chat, call.userId())->role)}});
}

}  // namespace halvoren::testing
