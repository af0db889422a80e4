#include "tests/support/backend/chat_store.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

Json textList(const QStringList& values) {
  Json list = Json::array();
  for (const QString& value : values) list.push_back(value.toStdString());
  return list;
}

const QStringList& allCapabilities() {
  static const QStringList all = {u"SEND_MESSAGE"_s, u"SEND_MEDIA"_s,          u"REACT"_s,
                                  u"CREATE_POLL"_s,  u"MANAGE_PARTICIPANTS"_s, u"PIN_MESSAGE"_s,
                                  u"MANAGE_INFO"_s};
  return all;
}

}  // namespace

BackendChat* ChatStore::find(qint64 chatId) {
  const auto it = chats.find(chatId);
  return it == chats.end() ? nullptr : &it->second;
}

BackendChatMember* ChatStore::member(BackendChat& chat, qint64 userId) {
  for (BackendChatMember& m : chat.members) {
    if (m.userId == userId) return &m;
  }
  return nullptr;
}

const BackendChatMember* ChatStore::member(const BackendChat& chat, qint64 userId) {
  for (const BackendChatMember& m : chat.members) {
    if (m.userId == userId) return &m;
  }
  return nullptr;
}

BackendMessage* ChatStore::message(BackendChat& chat, qint64 messageId) {
  auto it = std::lower_bound(chat.messages.begin(), chat.messages.end(), messageId,
                             [](const BackendMessage& m, qint64 id) { return m.id < id; });
  return it != chat.messages.end() && it->id == messageId ? &*it : nullptr;
}

BackendChat* ChatStore::chatForMember(qint64 chatId, qint64 userId, BackendReply& refusal) {
  BackendChat* chat = find(chatId);
  if (!chat) {
    refusal = state_.fail(404, u"MESSENGER.CHAT_NOT_FOUND"_s, u"Chat not found"_s);
    return nullptr;
  }
  if (!member(*chat, userId)) {
    refusal = state_.fail(403, u"MESSENGER.NOT_PARTICIPANT"_s, u"Not a participant of this chat"_s);
    return nullptr;
  }
  return chat;
}

bool ChatStore::sees(const BackendChat& chat, const BackendMessage& m, qint64 userId) const {
  if (m.deletedAt) return false;
  if (chat.historyVisibleToNewMembers) return true;
  const BackendChatMember* me = member(chat, userId);
  return me && !m.sentAt.isBefore(me->joinedAt);
}

BackendMessage* ChatStore::visibleMessage(BackendChat& chat, qint64 messageId, qint64 userId,
                                          BackendReply& refusal) {
  BackendMessage* m = message(chat, messageId);
  if (!m || !sees(chat, *m, userId)) {
    refusal = state_.fail(404, u"MESSENGER.MESSAGE_NOT_FOUND"_s, u"Message not found"_s);
    return nullptr;
  }
  return m;
}

QStringList ChatStore::defaultMemberCapabilities(const BackendChat& chat) {
  if (chat.type == u"CHANNEL") return {u"REACT"_s};
  QStringList caps = {u"SEND_MESSAGE"_s, u"SEND_MEDIA"_s, u"REACT"_s, u"CREATE_POLL"_s};
  if (chat.type == u"PERSONAL" || chat.membersCanPin) caps.append(u"PIN_MESSAGE"_s);
  return caps;
}

QStringList ChatStore::capabilities(const BackendChat& chat, const BackendChatMember& m) {
  if (m.capabilityOverride) return *m.capabilityOverride;
  if (chat.type != u"PERSONAL" && isAdmin(m)) return allCapabilities();
  return defaultMemberCapabilities(chat);
}

bool ChatStore::can(const BackendChat& chat, qint64 userId, const QString& capability) const {
  const BackendChatMember* m = member(chat, userId);
  return m && capabilities(chat, *m).contains(capability);
}

int ChatStore::unreadCount(const BackendChat& chat, qint64 userId) const {
  const BackendChatMember* me = member(chat, userId);
  if (!me) return 0;
  int count = 0;
  for (auto it = chat.messages.rbegin(); it != chat.messages.rend() && it->id > me->lastReadMessageId; ++it) {
    if (it->senderId != userId && sees(chat, *it, userId)) ++count;
  }
  return count;
}

const BackendMessage* ChatStore::lastMessage(const BackendChat& chat, qint64 userId) const {
  for (auto it = chat.messages.rbegin(); it != chat.messages.rend(); ++it) {
    if (sees(chat, *it, userId)) return &*it;
  }
  return nullptr;
}

DateTime ChatStore::lastActivity(const BackendChat& chat) const {
  for (auto it = chat.messages.rbegin(); it != chat.messages.rend(); ++it) {
    if (!it->deletedAt) return it->sentAt;
  }
  return chat.createdAt;
}

QString ChatStore::displayName(qint64 userId) const {
  const BackendUser* user = state_.userById(userId);
  if (!user) return {};
  return user->lastName.isEmpty() ? user->firstName : user->firstName + u' ' + user->lastName;
}

QString ChatStore::mediaUrl(qint64 mediaUploadId, const QString& variant) const {
  return QStringLiteral("%1/api/v1/media/chat/%2/%3").arg(state_.baseUrl).arg(mediaUploadId).arg(variant);
}

QString ChatStore::mediaKind(qint64 mediaUploadId) const {
  const BackendMedia stored = media.value(mediaUploadId);
  if (!stored.kind.isEmpty()) return stored.kind;
  const QByteArray type = stored.contentType;
  if (type.startsWith("image/")) return u"CHAT_IMAGE"_s;
  if (type.startsWith("video/")) return u"CHAT_VIDEO"_s;
  if (type.startsWith("audio/")) return u"CHAT_VOICE"_s;
  return u"CHAT_FILE"_s;
}

void ChatStore::typeByAttachments(BackendMessage& message) const {
  if (message.attachments.isEmpty()) return;
  const QString kind = message.attachments.first().kind;
  // A video's poster rides along with it and makes no album.
  const qsizetype files =
      std::count_if(message.attachments.begin(), message.attachments.end(),
                    [](const BackendAttachment& a) { return a.kind != u"CHAT_VIDEO_POSTER"; });
  if (files > 1) {
    message.type = u"ALBUM"_s;
  } else if (kind == u"CHAT_IMAGE") {
    message.type = u"IMAGE"_s;
  } else if (kind == u"CHAT_VIDEO") {
    message.type = u"VIDEO"_s;
    const BackendMedia video = media.value(message.attachments.first().mediaUploadId);
    if (!message.body)
      message.body = foundation::Json{
          {"durationMs", video.durationMs}, {"width", video.width}, {"height", video.height}};
  } else if (kind == u"CHAT_VOICE") {
    message.type = u"VOICE"_s;
  } else {
    const BackendMedia file = media.value(message.attachments.first().mediaUploadId);
    message.type = u"FILE"_s;
    // The client names its file; its size and type are what arrived.
    if (!message.body || !message.body->is_object()) message.body = foundation::Json::object();
    foundation::Json& body = *message.body;
    if (!body.contains("fileName")) body["fileName"] = wireText(file.fileName);
    if (!body.contains("sizeBytes")) body["sizeBytes"] = file.bytes.size();
    if (!body.contains("mimeType")) body["mimeType"] = file.contentType.toStdString();
  }
}

QString ChatStore::title(const BackendChat& chat, qint64 viewer) const {
  if (!chat.name.isEmpty() || chat.type != u"PERSONAL") return chat.name;
  for (const BackendChatMember& m : chat.members) {
    if (m.userId != viewer) return displayName(m.userId);
  }
  return displayName(viewer);
}

Json ChatStore::chatUser(qint64 userId) const {
  Json user = Json::object();
  user["id"] = userId;
  const BackendUser* known = state_.userById(userId);
  user["firstName"] = wireText(known ? known->firstName : QString());
  if (known && !known->lastName.isEmpty()) user["lastName"] = wireText(known->lastName);
  if (known && !known->username.isEmpty()) user["username"] = wireText(known->username);
  if (known && !known->avatarUrl.isEmpty()) user["avatarUrl"] = wireText(known->avatarUrl);
  return user;
}

Json ChatStore::chatJson(const BackendChat& chat, qint64 viewer) const {
  const BackendChatMember* me = member(chat, viewer);
  Json json = Json::object();
  json["orgOwned"] = false;
  json["id"] = chat.id;
  if (chat.workspaceId) json["workspaceId"] = *chat.workspaceId;
  json["type"] = wireText(chat.type);
  if (!chat.name.isEmpty()) json["name"] = wireText(chat.name);
  if (!chat.description.isEmpty()) json["description"] = wireText(chat.description);
  if (chat.avatarMediaUploadId)
    json["avatarUrl"] = wireText(mediaUrl(*chat.avatarMediaUploadId, u"original"_s));
  Json participants = Json::array();
  // A channel names its staff, not every subscriber.
  for (const BackendChatMember& m : chat.members) {
    if (chat.type != u"CHANNEL" || isAdmin(m)) participants.push_back(chatUser(m.userId));
  }
  json["participants"] = participants;
  json["canPostMessage"] = me && capabilities(chat, *me).contains(u"SEND_MESSAGE"_s);
  json["crossChurch"] = false;
  if (chat.type == u"PERSONAL") {
    for (const BackendChatMember& other : chat.members) {
      if (other.userId == viewer) continue;
      if (other.lastReadMessageId > 0) json["otherLastReadMessageId"] = other.lastReadMessageId;
      // The peer's last visit as presence knows it (and may tell this viewer), not when they last read.
      if (const auto seen = state_.lastSeenAt ? state_.lastSeenAt(other.userId, viewer) : std::nullopt)
        json["otherLastSeenAt"] = wireTime(*seen);
    }
  }
  if (chat.channelVisibility) json["channelVisibility"] = wireText(*chat.channelVisibility);
  if (chat.type == u"CHANNEL") json["subscriberCount"] = chat.members.size();
  json["mandatory"] = false;
  json["savedSelf"] = chat.savedSelf;
  json["serviceChat"] = false;
  json["workspaceNotice"] = false;
  json["platformBroadcast"] = false;
  json["historyVisibleToNewMembers"] = chat.historyVisibleToNewMembers;
  json["defaultMemberCapabilities"] = textList(defaultMemberCapabilities(chat));
  if (me) {
    json["myRole"] = wireText(me->role);
    json["myCapabilities"] = textList(capabilities(chat, *me));
    json["canModerateMessages"] = isAdmin(*me) && chat.type != u"PERSONAL";
    json["canPinMessages"] = capabilities(chat, *me).contains(u"PIN_MESSAGE"_s);
  }
  json["createdAt"] = wireTime(chat.createdAt);
  return json;
}

Json ChatStore::listItemJson(const BackendChat& chat, qint64 viewer) const {
  const BackendChatMember* me = member(chat, viewer);
  Json json = Json::object();
  json["id"] = chat.id;
  if (chat.workspaceId) json["workspaceId"] = *chat.workspaceId;
  json["type"] = wireText(chat.type);
  if (!chat.name.isEmpty()) json["name"] = wireText(chat.name);
  if (chat.avatarMediaUploadId)
    json["avatarUrl"] = wireText(mediaUrl(*chat.avatarMediaUploadId, u"original"_s));
  Json participants = Json::array();
  for (const BackendChatMember& m : chat.members) {
    if (chat.type != u"CHANNEL" || isAdmin(m)) participants.push_back(chatUser(m.userId));
  }
  json["participants"] = participants;
  if (const BackendMessage* last = lastMessage(chat, viewer)) {
    Json lastJson = Json::object();
    lastJson["id"] = last->id;
    lastJson["senderId"] = last->senderId ? Json(*last->senderId) : Json(nullptr);
    if (last->senderId) lastJson["senderName"] = wireText(displayName(*last->senderId));
    lastJson["type"] = wireText(last->type);
    lastJson["content"] = wireText(last->poll ? last->poll->question : last->content);
    lastJson["sentAt"] = wireTime(last->sentAt);
    json["lastMessage"] = lastJson;
  }
  json["unreadCount"] = unreadCount(chat, viewer);
  json["canPostMessage"] = me && capabilities(chat, *me).contains(u"SEND_MESSAGE"_s);
  json["canDelete"] = me && (chat.type == u"PERSONAL" || me->role == u"OWNER");
  json["crossChurch"] = false;
  json["muted"] = me && me->muted;
  json["pinned"] = me && me->pinned;
  json["archived"] = me && me->archived;
  json["savedSelf"] = chat.savedSelf;
  json["serviceChat"] = false;
  json["workspaceNotice"] = false;
  json["platformBroadcast"] = false;
  json["createdAt"] = wireTime(chat.createdAt);
  return json;
}

Json ChatStore::participantJson(const BackendChat& chat, const BackendChatMember& m) const {
  const BackendUser* user = state_.userById(m.userId);
  Json json = Json::object();
  json["id"] = m.userId;
  json["role"] = wireText(m.role);
  json["firstName"] = wireText(user ? user->firstName : QString());
  if (user && !user->lastName.isEmpty()) json["lastName"] = wireText(user->lastName);
  if (user && !user->username.isEmpty()) json["username"] = wireText(user->username);
  if (user && !user->avatarUrl.isEmpty()) json["avatarUrl"] = wireText(user->avatarUrl);
  json["joinedAt"] = wireTime(m.joinedAt);
  json["effectiveCapabilities"] = textList(capabilities(chat, m));
  if (m.capabilityOverride) json["capabilityOverride"] = textList(*m.capabilityOverride);
  return json;
}

Json ChatStore::pollJson(const BackendPoll& poll, qint64 viewer) const {
  Json options = Json::array();
  QSet<qint64> voters;
  Json myVotes = Json::array();
  for (const BackendPollOption& option : poll.options) {
    Json o = Json::object();
    o["optionId"] = option.optionId;
    o["text"] = wireText(option.text);
    o["voteCount"] = option.voterIds.size();
    if (!poll.anonymous) {
      Json list = Json::array();
      for (qint64 id : option.voterIds) list.push_back(chatUser(id));
      o["voters"] = list;
    }
    options.push_back(o);
    for (qint64 id : option.voterIds) voters.insert(id);
    if (option.voterIds.contains(viewer)) myVotes.push_back(option.optionId);
  }
  Json json = Json::object();
  json["question"] = wireText(poll.question);
  json["options"] = options;
  json["totalVoters"] = voters.size();
  json["multiChoice"] = poll.multiChoice;
  json["anonymous"] = poll.anonymous;
  json["closed"] = poll.closed;
  json["myVotes"] = myVotes;
  return json;
}

Json ChatStore::reactionsJson(const BackendMessage& m, qint64 viewer) const {
  Json list = Json::array();
  for (const BackendReaction& reaction : m.reactions) {
    Json r = Json::object();
    r["emoji"] = wireText(reaction.emoji);
    r["count"] = reaction.userIds.size();
    r["reactedByMe"] = reaction.userIds.contains(viewer);
    Json reactors = Json::array();
    for (qint64 id : reaction.userIds.mid(0, reactorsListed)) reactors.push_back(chatUser(id));
    r["reactors"] = reactors;
    list.push_back(r);
  }
  return list;
}

Json ChatStore::mentionsJson(const BackendMessage& m) const {
  static const QRegularExpression handle(u"(?<![\\w@])@([A-Za-z0-9_.]+)"_s);
  Json list = Json::array();
  QSet<qint64> named;
  for (auto it = handle.globalMatch(m.content); it.hasNext();) {
    const QString wanted = it.next().captured(1);
    for (const BackendUser& user : state_.users) {
      if (user.username.isEmpty() || user.username.compare(wanted, Qt::CaseInsensitive) != 0) continue;
      if (!named.contains(user.id)) list.push_back(chatUser(user.id));
      named.insert(user.id);
      break;
    }
  }
  return list;
}

Json ChatStore::messageJson(const BackendChat& chat, const BackendMessage& m, qint64 viewer) const {
  Json json = Json::object();
  json["id"] = m.id;
  json["chatId"] = m.chatId;
  if (m.senderId) {
    json["senderId"] = *m.senderId;
    json["senderName"] = wireText(displayName(*m.senderId));
    if (const BackendUser* sender = state_.userById(*m.senderId); sender && !sender->avatarUrl.isEmpty())
      json["senderAvatarUrl"] = wireText(sender->avatarUrl);
  }
  json["type"] = wireText(m.type);
  json["content"] = wireText(m.content);
  json["sentAt"] = wireTime(m.sentAt);
  if (!m.attachments.isEmpty()) {
    Json attachments = Json::array();
    for (const BackendAttachment& a : m.attachments) {
      const BackendMedia stored = media.value(a.mediaUploadId);
      Json urls = Json::object();
      urls["original"] = wireText(mediaUrl(a.mediaUploadId, u"original"_s));
      if (a.kind == u"CHAT_IMAGE" || a.kind == u"CHAT_VIDEO_POSTER") {
        urls["thumbnails"] = Json{{"small", wireText(mediaUrl(a.mediaUploadId, u"thumb-96"_s))},
                                  {"medium", wireText(mediaUrl(a.mediaUploadId, u"thumb-240"_s))}};
      }
      Json attachment = Json::object();
      attachment["mediaUploadId"] = a.mediaUploadId;
      attachment["kind"] = wireText(a.kind);
      attachment["urls"] = urls;
      attachment["sizeBytes"] = stored.bytes.size();
      if (a.kind == u"CHAT_VIDEO") {
        if (stored.posterId) attachment["posterMediaUploadId"] = *stored.posterId;
        if (stored.durationMs > 0) attachment["durationMs"] = stored.durationMs;
      }
      if (a.deleted) attachment["deleted"] = true;
      if (stored.width > 0) attachment["width"] = stored.width;
      if (stored.height > 0) attachment["height"] = stored.height;
      attachments.push_back(attachment);
    }
    json["attachments"] = attachments;
  }
  if (m.body) {
    json["body"] = *m.body;
  } else if (m.poll) {
    json["body"] = pollJson(*m.poll, viewer);  // the realtime reader takes a poll from the body
  }
  if (m.editedAt) json["editedAt"] = wireTime(*m.editedAt);
  if (m.replyToMessageId) {
    json["replyToMessageId"] = *m.replyToMessageId;
    const auto it = std::lower_bound(chat.messages.begin(), chat.messages.end(), *m.replyToMessageId,
                                     [](const BackendMessage& x, qint64 id) { return x.id < id; });
    if (it != chat.messages.end() && it->id == *m.replyToMessageId && !it->deletedAt) {
      Json reply = Json::object();
      reply["messageId"] = it->id;
      if (it->senderId) {
        reply["senderId"] = *it->senderId;
        reply["senderName"] = wireText(displayName(*it->senderId));
      }
      reply["type"] = wireText(it->type);
      reply["preview"] = wireText(it->content.left(120));
      reply["sentAt"] = wireTime(it->sentAt);
      json["replyTo"] = reply;
    }
  }
  json["contentVersion"] = m.contentVersion;
  if (!m.reactions.isEmpty()) json["reactions"] = reactionsJson(m, viewer);
  if (Json mentions = mentionsJson(m); !mentions.empty()) json["mentions"] = std::move(mentions);
  if (m.poll) json["poll"] = pollJson(*m.poll, viewer);
  if (m.question) json["question"] = *m.question;
  if (m.sharedUserId) {
    const BackendUser* shared = state_.userById(*m.sharedUserId);
    Json contact = Json::object();
    contact["userId"] = *m.sharedUserId;
    contact["firstName"] = wireText(shared ? shared->firstName : QString());
    if (shared && !shared->lastName.isEmpty())
      contact["lastNameInitial"] = wireText(shared->lastName.left(1));
    if (shared && !shared->username.isEmpty()) contact["username"] = wireText(shared->username);
    json["sharedContact"] = contact;
  }
  int readers = 0;
  for (const BackendChatMember& other : chat.members) {
    if (other.userId != m.senderId && other.lastReadMessageId >= m.id) ++readers;
  }
  json["readCount"] = readers;
  if (m.forwardedChatTitle || m.forwardedSenderName) {
    Json origin = Json::object();
    if (m.forwardedChatTitle) origin["chatTitle"] = wireText(*m.forwardedChatTitle);
    if (m.forwardedSenderName) origin["senderName"] = wireText(*m.forwardedSenderName);
    json["forwardedFrom"] = origin;
  }
  return json;
}

Json ChatStore::pinsJson(const BackendChat& chat, qint64 viewer) const {
  Json list = Json::array();
  for (const BackendPin& pin : chat.pins) {
    if (pin.scope == u"SELF" && pin.pinnedBy != viewer) continue;
    const auto it = std::lower_bound(chat.messages.begin(), chat.messages.end(), pin.messageId,
                                     [](const BackendMessage& x, qint64 id) { return x.id < id; });
    if (it == chat.messages.end() || it->id != pin.messageId) continue;
    Json json = Json::object();
    json["messageId"] = pin.messageId;
    if (it->senderId) json["senderId"] = *it->senderId;
    json["type"] = wireText(it->type);
    json["preview"] = wireText(it->poll ? it->poll->question : it->content.left(120));
    json["pinnedAt"] = wireTime(pin.pinnedAt);
    json["pinnedBy"] = pin.pinnedBy;
    json["sentAt"] = wireTime(it->sentAt);
    json["scope"] = wireText(pin.scope);
    list.push_back(json);
  }
  return list;
}

BackendChat& ChatStore::addChat(BackendChat chat) {
  chat.id = nextChatId++;
  chat.createdAt = state_.clock.now();
  const qint64 id = chat.id;
  BackendChat& added = chats.emplace(id, std::move(chat)).first->second;
  for (const BackendChatMember& m : added.members) {
    publishUser(m.userId, Json{{"event", "chat.created"},
                               {"chatId", id},
                               {"type", wireText(added.type)},
                               {"name", wireText(added.name)}});
  }
  return added;
}

BackendMessage& ChatStore::seedMessage(BackendChat& chat, BackendMessage m) {
  m.id = nextMessageId++;
  m.chatId = chat.id;
  chat.messages.push_back(std::move(m));
  return chat.messages.back();
}

BackendMessage& ChatStore::post(BackendChat& chat, BackendMessage m) {
  BackendMessage& added = seedMessage(chat, std::move(m));
  // The sender has read what they sent.
  if (added.senderId) {
    if (BackendChatMember* sender = member(chat, *added.senderId)) {
      sender->lastReadMessageId = added.id;
      sender->lastReadAt = added.sentAt;
    }
  }
  Json created = messageJson(chat, added, -1);
  created["event"] = "message.created";
  publishChat(chat, created);
  for (const BackendChatMember& m : chat.members) {
    Json activity = Json::object();
    activity["event"] = "chat.activity";
    activity["chatId"] = chat.id;
    activity["unreadCount"] = unreadCount(chat, m.userId);
    activity["preview"] = wireText(added.poll ? added.poll->question : added.content.left(120));
    activity["lastMessageId"] = added.id;
    if (added.senderId) {
      activity["senderId"] = *added.senderId;
      activity["senderName"] = wireText(displayName(*added.senderId));
    }
    activity["kind"] = "MESSAGE";
    activity["messageType"] = wireText(added.type);
    Json mediaList = Json::array();
    for (const BackendAttachment& a : added.attachments) {
      mediaList.push_back(Json{{"mediaUploadId", a.mediaUploadId},
                               {"kind", wireText(a.kind)},
                               {"sizeBytes", media.value(a.mediaUploadId).bytes.size()},
                               {"thumbnailsReady", true}});
    }
    activity["media"] = mediaList;
    publishUser(m.userId, activity);
  }
  return added;
}

void ChatStore::publishChat(const BackendChat& chat, const Json& event) {
  state_.publish(QStringLiteral("chat:%1").arg(chat.id), event);
}

void ChatStore::publishUser(qint64 userId, const Json& event) {
  state_.publish(QStringLiteral("user:%1").arg(userId), event);
}

void ChatStore::publishMembers(const BackendChat& chat, const Json& event) {
  for (const BackendChatMember& m : chat.members) publishUser(m.userId, event);
}

void ChatStore::joinRosterChat(BackendChat& chat, qint64 userId) {
  if (member(chat, userId)) return;
  chat.members.append(
      BackendChatMember{.userId = userId, .role = u"MEMBER"_s, .joinedAt = state_.clock.now()});
  publishChat(chat, Json{{"event", "chat.participant"},
                         {"chatId", chat.id},
                         {"userId", userId},
                         {"actorId", 0},
                         {"type", "participant_added"}});
  publishUser(
      userId,
      Json{{"event", "chat.participant.self"}, {"chatId", chat.id}, {"action", "added"}, {"actorId", 0}});
}

void ChatStore::leaveRosterChat(BackendChat& chat, qint64 userId) {
  if (!member(chat, userId)) return;
  chat.members.removeIf([userId](const BackendChatMember& m) { return m.userId == userId; });
  publishChat(chat, Json{{"event", "chat.participant"},
                         {"chatId", chat.id},
                         {"userId", userId},
                         {"actorId", 0},
                         {"type", "participant_removed"}});
  publishUser(userId, Json{{"event", "chat.removed"}, {"chatId", chat.id}, {"reason", "REMOVED"}});
}

qint64 ChatStore::createRosterChat(qint64 workspaceId, const QString& name, const QString& description,
                                   const QList<qint64>& people, const QList<qint64>& leaders) {
  const foundation::DateTime now = state_.clock.now();
  BackendChat chat;
  chat.id = nextChatId++;
  chat.workspaceId = workspaceId;
  chat.type = u"GROUP"_s;
  chat.name = name;
  chat.description = description;
  chat.createdAt = now;
  for (qint64 userId : people) {
    QString role = u"MEMBER"_s;
    if (!leaders.isEmpty() && userId == leaders.first()) {
      role = u"OWNER"_s;
    } else if (leaders.contains(userId)) {
      role = u"ADMIN"_s;
    }
    chat.members.append(BackendChatMember{.userId = userId, .role = role, .joinedAt = now});
  }
  const qint64 id = chat.id;
  const BackendChat& added = chats.emplace(id, std::move(chat)).first->second;
  for (const BackendChatMember& m : added.members) {
    publishUser(
        m.userId,
        Json{{"event", "chat.created"}, {"chatId", id}, {"type", "GROUP"}, {"name", wireText(added.name)}});
  }
  return id;
}

}  // namespace halvoren::testing
