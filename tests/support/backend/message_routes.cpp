#include "tests/support/backend/message_routes.h"

#include "foundation/async/clock.h"

#include <QtCore/QSet>

#include <algorithm>
#include <limits>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

// History and search pages continue below the id of the last message given.
QString cursorBefore(qint64 messageId) { return QStringLiteral("m%1").arg(messageId); }

std::optional<qint64> messageCursor(const QString& cursor) {
  if (!cursor.startsWith(u'm')) return std::nullopt;
  bool isNumber = false;
  const qint64 id = cursor.mid(1).toLongLong(&isNumber);
  return isNumber ? std::optional(id) : std::nullopt;
}

bool hasLink(const QString& content) {
  return content.contains(u"http://"_s) || content.contains(u"https://"_s);
}

}  // namespace

std::optional<BackendReply> MessageRoutes::route(const BackendCall& call) {
  if (call.match("GET", "messages/search")) return searchAll(call);
  if (auto a = call.match("GET", "chats/#/messages")) return history(call, a->id(0));
  if (auto a = call.match("POST", "chats/#/messages")) return send(call, a->id(0));
  if (auto a = call.match("POST", "chats/#/polls")) return createPoll(call, a->id(0));
  if (auto a = call.match("GET", "chats/#/messages/search")) return searchChat(call, a->id(0));
  if (auto a = call.match("PATCH", "chats/#/messages/#")) return edit(call, a->id(0), a->id(1));
  if (auto a = call.match("DELETE", "chats/#/messages/#")) return remove(call, a->id(0), a->id(1));
  if (auto a = call.match("POST", "chats/#/messages/#/reactions"))
    return react(call, a->id(0), a->id(1), true);
  if (auto a = call.match("DELETE", "chats/#/messages/#/reactions")) {
    return react(call, a->id(0), a->id(1), false);
  }
  if (auto a = call.match("GET", "chats/#/messages/#/reactions")) return reactors(call, a->id(0), a->id(1));
  if (auto a = call.match("POST", "chats/#/messages/#/votes")) return vote(call, a->id(0), a->id(1), false);
  if (auto a = call.match("DELETE", "chats/#/messages/#/votes")) return vote(call, a->id(0), a->id(1), true);
  if (auto a = call.match("GET", "chats/#/messages/#/votes")) return voters(call, a->id(0), a->id(1));
  if (auto a = call.match("GET", "chats/#/messages/#/readers")) return readers(call, a->id(0), a->id(1));
  if (auto a = call.match("POST", "chats/#/messages/#/report")) return report(call, a->id(0), a->id(1));
  return std::nullopt;
}

BackendReply MessageRoutes::history(const BackendCall& call, qint64 chatId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(50), 1, historyPageLimit);
  qint64 before = std::numeric_limits<qint64>::max();
  if (const std::optional<QString> cursor = call.query(u"cursor"_s)) {
    const std::optional<qint64> id = messageCursor(*cursor);
    if (!id) return state_.fail(400, u"REQUEST.INVALID"_s, u"Unknown cursor"_s);
    before = *id;
  }
  Json items = Json::array();
  // Comment threads under channel posts are not kept here: a thread's history is empty.
  if (call.query(u"threadRootMessageId"_s)) return state_.page(items, std::nullopt, false);
  auto it = std::lower_bound(chat->messages.begin(), chat->messages.end(), before,
                             [](const BackendMessage& m, qint64 id) { return m.id < id; });
  qint64 lastId = 0;
  bool hasMore = false;
  while (it != chat->messages.begin()) {
    --it;
    if (!store_.sees(*chat, *it, call.userId())) continue;
    if (items.size() == static_cast<size_t>(size)) {
      hasMore = true;
      break;
    }
    items.push_back(store_.messageJson(*chat, *it, call.userId()));
    lastId = it->id;
  }
  return state_.page(items, hasMore ? std::optional(cursorBefore(lastId)) : std::nullopt, hasMore);
}

std::optional<BackendReply> MessageRoutes::replay(const BackendCall& call) {
  const std::optional<QString> key = call.header("Idempotency-Key");
  if (!key || key->isEmpty()) return std::nullopt;
  const auto it = store_.idempotency.constFind(QStringLiteral("%1:%2").arg(call.userId()).arg(*key));
  if (it == store_.idempotency.constEnd()) return std::nullopt;
  BackendChat* chat = store_.find(it->first);
  BackendMessage* message = chat ? ChatStore::message(*chat, it->second) : nullptr;
  if (!message) return state_.fail(404, u"MESSENGER.MESSAGE_NOT_FOUND"_s, u"Message not found"_s);
  return state_.ok(store_.messageJson(*chat, *message, call.userId()));
}

void MessageRoutes::remember(const BackendCall& call, const BackendMessage& message) {
  const std::optional<QString> key = call.header("Idempotency-Key");
  if (!key || key->isEmpty()) return;
  store_.idempotency.insert(QStringLiteral("%1:%2").arg(call.userId()).arg(*key),
                            {message.chatId, message.id});
}

BackendReply MessageRoutes::send(const BackendCall& call, qint64 chatId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  if (std::optional<BackendReply> first = replay(call)) return *first;
  if (!store_.can(*chat, call.userId(), u"SEND_MESSAGE"_s)) {
    return state_.fail(403, u"MESSENGER.CAPABILITY_DENIED"_s, u"Not allowed to post in this chat"_s);
  }
  const std::optional<Json> body = call.body();
  if (!body) return state_.fail(400, u"REQUEST.INVALID"_s, u"A JSON body is required"_s);

  BackendMessage message;
  message.senderId = call.userId();
  message.sentAt = state_.clock.now();
  message.content = jsonText(*body, "content").value_or(QString());
  if (const auto it = body->find("body"); it != body->end() && it->is_object()) message.body = *it;

  if (const auto it = body->find("forwardedFrom"); it != body->end() && it->is_object()) {
    const std::optional<qint64> sourceChatId = jsonInt(*it, "chatId");
    const std::optional<qint64> sourceId = jsonInt(*it, "messageId");
    BackendChat* source = sourceChatId ? store_.find(*sourceChatId) : nullptr;
    if (!source || !ChatStore::member(*source, call.userId())) {
      return state_.fail(403, u"MESSENGER.FORWARD_FORBIDDEN"_s, u"Cannot forward from that chat"_s);
    }
    BackendMessage* original = store_.visibleMessage(*source, sourceId.value_or(0), call.userId(), refusal);
    if (!original) return refusal;
    message.type = original->type;
    message.content = original->content;
    message.body = original->body;
    message.attachments = original->attachments;
    message.sharedUserId = original->sharedUserId;
    message.forwardedChatTitle = store_.title(*source, call.userId());
    if (original->senderId) message.forwardedSenderName = store_.displayName(*original->senderId);
  } else if (const std::optional<qint64> shared = jsonInt(*body, "sharedUserId")) {
    if (!state_.userById(*shared)) return state_.fail(404, u"USER.NOT_FOUND"_s, u"User not found"_s);
    message.type = u"CONTACT_SHARED"_s;
    message.sharedUserId = *shared;
  } else if (const auto ids = jsonIntList(*body, "mediaUploadIds"); ids && !ids->isEmpty()) {
    if (!store_.can(*chat, call.userId(), u"SEND_MEDIA"_s)) {
      return state_.fail(403, u"MESSENGER.CAPABILITY_DENIED"_s, u"Not allowed to send media here"_s);
    }
    for (qint64 id : *ids) {
      if (!store_.media.contains(id)) {
        return state_.fail(400, u"REQUEST.INVALID"_s, QStringLiteral("Unknown mediaUploadId %1").arg(id));
      }
      message.attachments.append(BackendAttachment{.mediaUploadId = id, .kind = store_.mediaKind(id)});
    }
    store_.typeByAttachments(message);
  } else if (message.content.trimmed().isEmpty()) {
    return state_.fail(400, u"REQUEST.INVALID"_s, u"A message needs content"_s);
  }
  if (const std::optional<qint64> replyTo = jsonInt(*body, "replyToMessageId")) {
    if (!store_.visibleMessage(*chat, *replyTo, call.userId(), refusal)) return refusal;
    message.replyToMessageId = *replyTo;
  }
  const BackendMessage& sent = store_.post(*chat, std::move(message));
  remember(call, sent);
  return state_.ok(store_.messageJson(*chat, sent, call.userId()));
}

BackendReply MessageRoutes::createPoll(const BackendCall& call, qint64 chatId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  if (std::optional<BackendReply> first = replay(call)) return *first;
  if (!store_.can(*chat, call.userId(), u"CREATE_POLL"_s)) {
    return state_.fail(403, u"MESSENGER.POLL_CREATE_FORBIDDEN"_s, u"Not allowed to create polls here"_s);
  }
  const Json body = call.body().value_or(Json::object());
  BackendPoll poll;
  poll.question = jsonText(body, "question").value_or(QString()).trimmed();
  poll.multiChoice = jsonBool(body, "multiChoice").value_or(false);
  poll.anonymous = jsonBool(body, "anonymous").value_or(false);
  if (const auto it = body.find("options"); it != body.end() && it->is_array()) {
    for (const Json& option : *it) {
      if (!option.is_string() || foundation::jsonString(option).trimmed().isEmpty()) continue;
      poll.options.append(BackendPollOption{.optionId = store_.nextRecordId++,
                                            .text = foundation::jsonString(option).trimmed()});
    }
  }
  if (poll.question.isEmpty() || poll.options.size() < 2 || poll.options.size() > 10) {
    return state_.fail(400, u"REQUEST.INVALID"_s, u"A poll needs a question and 2 to 10 options"_s);
  }
  BackendMessage message;
  message.senderId = call.userId();
  message.sentAt = state_.clock.now();
  message.type = u"POLL"_s;
  message.content = poll.question;
  message.poll = std::move(poll);
  const BackendMessage& sent = store_.post(*chat, std::move(message));
  remember(call, sent);
  return state_.ok(store_.messageJson(*chat, sent, call.userId()));
}

BackendReply MessageRoutes::edit(const BackendCall& call, qint64 chatId, qint64 messageId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  BackendMessage* message = store_.visibleMessage(*chat, messageId, call.userId(), refusal);
  if (!message) return refusal;
  if (message->senderId != call.userId() || message->poll) {
    return state_.fail(403, u"MESSENGER.CANNOT_EDIT_MESSAGE"_s, u"This message cannot be edited"_s);
  }
  const std::optional<Json> body = call.body();
  const std::optional<QString> content = body ? jsonText(*body, "content") : std::nullopt;
  if (!content) return state_.fail(400, u"REQUEST.INVALID"_s, u"content is required"_s);
  Json removed = Json::array();
  if (const std::optional<QList<qint64>> keep = jsonIntList(*body, "keepAttachmentIds")) {
    for (BackendAttachment& a : message->attachments) {
      if (!a.deleted && !keep->contains(a.mediaUploadId)) {
        a.deleted = true;
        removed.push_back(a.mediaUploadId);
      }
    }
  }
  const bool nothingLeft = std::all_of(message->attachments.begin(), message->attachments.end(),
                                       [](const BackendAttachment& a) { return a.deleted; });
  if (content->trimmed().isEmpty() && nothingLeft) {
    return state_.fail(400, u"REQUEST.INVALID"_s, u"A message needs content"_s);
  }
  message->content = *content;
  if (!message->attachments.isEmpty() && nothingLeft) {
    message->type = u"TEXT"_s;
    message->body.reset();
  }
  message->editedAt = state_.clock.now();
  ++message->contentVersion;
  store_.publishChat(*chat, Json{{"event", "message.edited"},
                                 {"chatId", chatId},
                                 {"id", messageId},
                                 {"editedAt", wireTime(*message->editedAt)},
                                 {"content", wireText(message->content)},
                                 {"removedAttachmentIds", removed},
                                 {"type", wireText(message->type)}});
  return state_.ok(store_.messageJson(*chat, *message, call.userId()));
}

BackendReply MessageRoutes::remove(const BackendCall& call, qint64 chatId, qint64 messageId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  BackendMessage* message = store_.visibleMessage(*chat, messageId, call.userId(), refusal);
  if (!message) return refusal;
  const BackendChatMember* me = ChatStore::member(*chat, call.userId());
  const bool moderator = chat->type != u"PERSONAL" && ChatStore::isAdmin(*me);
  if (message->senderId != call.userId() && !moderator) {
    return state_.fail(403, u"MESSENGER.CANNOT_DELETE_MESSAGE"_s, u"This message cannot be deleted"_s);
  }
  message->deletedAt = state_.clock.now();
  store_.publishChat(*chat, Json{{"event", "message.deleted"},
                                 {"chatId", chatId},
                                 {"id", messageId},
                                 {"deletedAt", wireTime(*message->deletedAt)}});
  if (chat->pins.removeIf([messageId](const BackendPin& pin) { return pin.messageId == messageId; }) > 0) {
    store_.publishChat(*chat,
                       Json{{"event", "message.unpinned"}, {"chatId", chatId}, {"messageId", messageId}});
    store_.publishMembers(*chat, Json{{"event", "message.unpinned"}, {"chatId", chatId}});
  }
  return state_.ok(nullptr);
}

BackendReply MessageRoutes::react(const BackendCall& call, qint64 chatId, qint64 messageId, bool add) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  BackendMessage* message = store_.visibleMessage(*chat, messageId, call.userId(), refusal);
  if (!message) return refusal;
  std::optional<QString> emoji;
  if (add) {
    const std::optional<Json> body = call.body();
    emoji = body ? jsonText(*body, "emoji") : std::nullopt;
  } else {
    emoji = call.query(u"emoji"_s);
  }
  if (!emoji || emoji->isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"emoji is required"_s);
  if (add) {
    if (!store_.can(*chat, call.userId(), u"REACT"_s)) {
      return state_.fail(403, u"MESSENGER.CAPABILITY_DENIED"_s, u"Not allowed to react here"_s);
    }
    auto mine = std::count_if(message->reactions.begin(), message->reactions.end(),
                              [&](const BackendReaction& r) { return r.userIds.contains(call.userId()); });
    auto it = std::find_if(message->reactions.begin(), message->reactions.end(),
                           [&](const BackendReaction& r) { return r.emoji == *emoji; });
    const bool already = it != message->reactions.end() && it->userIds.contains(call.userId());
    if (!already && mine >= ChatStore::reactionLimit) {
      return state_.fail(403, u"MESSENGER.REACTION_LIMIT_EXCEEDED"_s, u"Too many reactions"_s);
    }
    if (it == message->reactions.end()) {
      message->reactions.append(BackendReaction{.emoji = *emoji});
      it = message->reactions.end() - 1;
    }
    if (!already) it->userIds.append(call.userId());
  } else {
    for (BackendReaction& r : message->reactions) {
      if (r.emoji == *emoji) r.userIds.removeAll(call.userId());
    }
    message->reactions.removeIf([](const BackendReaction& r) { return r.userIds.isEmpty(); });
  }
  Json event = Json{{"event", "reaction.updated"}, {"chatId", chatId}, {"messageId", messageId}};
  event["reactions"] = store_.reactionsJson(*message, -1);
  store_.publishChat(*chat, event);
  return state_.ok(store_.reactionsJson(*message, call.userId()));
}

BackendReply MessageRoutes::reactors(const BackendCall& call, qint64 chatId, qint64 messageId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  BackendMessage* message = store_.visibleMessage(*chat, messageId, call.userId(), refusal);
  if (!message) return refusal;
  Json list = Json::array();
  for (const BackendReaction& r : message->reactions) {
    Json users = Json::array();
    for (qint64 id : r.userIds) users.push_back(store_.chatUser(id));
    list.push_back(Json{{"emoji", wireText(r.emoji)}, {"count", r.userIds.size()}, {"users", users}});
  }
  return state_.ok(list);
}

void MessageRoutes::publishPoll(BackendChat& chat, const BackendMessage& message) {
  const BackendPoll& poll = *message.poll;
  Json options = Json::array();
  QSet<qint64> everyone;
  for (const BackendPollOption& option : poll.options) {
    Json voters = Json::array();
    for (qint64 id : option.voterIds) {
      everyone.insert(id);
      if (!poll.anonymous) voters.push_back(store_.chatUser(id));
    }
    options.push_back(
        Json{{"optionId", option.optionId}, {"count", option.voterIds.size()}, {"voters", voters}});
  }
  store_.publishChat(chat, Json{{"event", "poll.vote"},
                                {"chatId", chat.id},
                                {"messageId", message.id},
                                {"options", options},
                                {"totalVoters", everyone.size()},
                                {"closed", poll.closed}});
}

BackendReply MessageRoutes::vote(const BackendCall& call, qint64 chatId, qint64 messageId, bool retract) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  BackendMessage* message = store_.visibleMessage(*chat, messageId, call.userId(), refusal);
  if (!message) return refusal;
  if (!message->poll) return state_.fail(400, u"MESSENGER.NOT_A_POLL"_s, u"This message is no poll"_s);
  BackendPoll& poll = *message->poll;
  if (poll.closed) return state_.fail(400, u"MESSENGER.POLL_CLOSED"_s, u"The poll is closed"_s);
  QList<qint64> chosen;
  if (!retract) {
    const std::optional<Json> body = call.body();
    for (qint64 id : (body ? jsonIntList(*body, "optionIds") : std::nullopt).value_or(QList<qint64>())) {
      if (!chosen.contains(id)) chosen.append(id);
    }
    if (chosen.isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"optionIds is required"_s);
    if (chosen.size() > 1 && !poll.multiChoice) {
      return state_.fail(400, u"REQUEST.INVALID"_s, u"This poll takes one option"_s);
    }
    for (qint64 id : chosen) {
      if (std::none_of(poll.options.begin(), poll.options.end(),
                       [id](const BackendPollOption& o) { return o.optionId == id; })) {
        return state_.fail(400, u"MESSENGER.POLL_OPTION_NOT_FOUND"_s, QStringLiteral("No option %1").arg(id));
      }
    }
  }
  for (BackendPollOption& option : poll.options) {
    option.voterIds.removeAll(call.userId());
    if (chosen.contains(option.optionId)) option.voterIds.append(call.userId());
  }
  publishPoll(*chat, *message);
  return state_.ok(store_.pollJson(poll, call.userId()));
}

BackendReply MessageRoutes::voters(const BackendCall& call, qint64 chatId, qint64 messageId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  BackendMessage* message = store_.visibleMessage(*chat, messageId, call.userId(), refusal);
  if (!message) return refusal;
  if (!message->poll) return state_.fail(400, u"MESSENGER.NOT_A_POLL"_s, u"This message is no poll"_s);
  if (message->poll->anonymous) {
    return state_.fail(403, u"MESSENGER.CAPABILITY_DENIED"_s, u"The voters of this poll are not shown"_s);
  }
  Json list = Json::array();
  for (const BackendPollOption& option : message->poll->options) {
    Json voters = Json::array();
    for (qint64 id : option.voterIds) {
      voters.push_back(Json{{"userId", id}, {"displayName", wireText(store_.displayName(id))}});
    }
    list.push_back(Json{{"optionId", option.optionId}, {"voters", voters}});
  }
  return state_.ok(list);
}

BackendReply MessageRoutes::readers(const BackendCall& call, qint64 chatId, qint64 messageId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  BackendMessage* message = store_.visibleMessage(*chat, messageId, call.userId(), refusal);
  if (!message) return refusal;
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(20), 1, 100);
  // The cursor of readers is the index of the next reader in member order.
  qint64 from = 0;
  if (const std::optional<QString> cursor = call.query(u"cursor"_s)) {
    bool isNumber = false;
    from = cursor->mid(1).toLongLong(&isNumber);
    if (!cursor->startsWith(u'r') || !isNumber || from < 0) {
      return state_.fail(400, u"REQUEST.INVALID"_s, u"Unknown cursor"_s);
    }
  }
  QList<const BackendChatMember*> all;
  for (const BackendChatMember& m : chat->members) {
    if (m.userId != message->senderId && m.lastReadMessageId >= messageId) all.append(&m);
  }
  Json items = Json::array();
  for (qint64 i = from; i < all.size() && i < from + size; ++i) {
    const BackendUser* user = state_.userById(all[i]->userId);
    Json reader = Json::object();
    reader["userId"] = all[i]->userId;
    reader["firstName"] = wireText(user ? user->firstName : QString());
    if (user && !user->lastName.isEmpty()) reader["lastName"] = wireText(user->lastName);
    if (user && !user->username.isEmpty()) reader["username"] = wireText(user->username);
    reader["readAt"] = wireTime(all[i]->lastReadAt);
    items.push_back(reader);
  }
  const bool hasMore = from + size < all.size();
  return state_.page(items, hasMore ? std::optional(QStringLiteral("r%1").arg(from + size)) : std::nullopt,
                     hasMore);
}

Json MessageRoutes::searchHit(const BackendChat& chat, const BackendMessage& message, const QString& q,
                              bool global) const {
  QString headline = message.content.toHtmlEscaped();
  if (!q.isEmpty()) {
    const qsizetype at = headline.indexOf(q.toHtmlEscaped(), 0, Qt::CaseInsensitive);
    if (at >= 0) {
      headline.insert(at + q.toHtmlEscaped().size(), u"</mark>"_s);
      headline.insert(at, u"<mark>"_s);
    }
  }
  Json hit = Json::object();
  hit["messageId"] = message.id;
  hit["chatId"] = chat.id;
  if (global) {
    const QString title = store_.title(chat, message.senderId.value_or(0));
    if (!title.isEmpty()) hit["chatName"] = wireText(title);
  }
  if (message.senderId) hit["senderId"] = *message.senderId;
  hit["sentAt"] = wireTime(message.sentAt);
  hit["headline"] = wireText(headline);
  hit["messageType"] = wireText(message.type);
  return hit;
}

BackendReply MessageRoutes::searchChat(const BackendCall& call, qint64 chatId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  const QString q = call.query(u"q"_s).value_or(QString()).trimmed();
  if (q.isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"q is required"_s);
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(50), 1, historyPageLimit);
  qint64 before = std::numeric_limits<qint64>::max();
  if (const std::optional<QString> cursor = call.query(u"cursor"_s)) {
    const std::optional<qint64> id = messageCursor(*cursor);
    if (!id) return state_.fail(400, u"REQUEST.INVALID"_s, u"Unknown cursor"_s);
    before = *id;
  }
  Json items = Json::array();
  qint64 lastId = 0;
  bool hasMore = false;
  for (auto it = chat->messages.rbegin(); it != chat->messages.rend(); ++it) {
    if (it->id >= before || !store_.sees(*chat, *it, call.userId())) continue;
    if (!it->content.contains(q, Qt::CaseInsensitive)) continue;
    if (items.size() == static_cast<size_t>(size)) {
      hasMore = true;
      break;
    }
    items.push_back(searchHit(*chat, *it, q, false));
    lastId = it->id;
  }
  return state_.page(items, hasMore ? std::optional(cursorBefore(lastId)) : std::nullopt, hasMore);
}

BackendReply MessageRoutes::searchAll(const BackendCall& call) {
  const QString q = call.query(u"q"_s).value_or(QString()).trimmed();
  const QStringList types = call.queryAll(u"types"_s);
  const bool activeOnly = call.query(u"scope"_s) == u"ACTIVE_WORKSPACE"_s;
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(20), 1, 100);
  QList<std::pair<const BackendChat*, const BackendMessage*>> hits;
  for (const auto& [id, chat] : store_.chats) {
    if (!ChatStore::member(chat, call.userId())) continue;
    if (activeOnly && chat.workspaceId && *chat.workspaceId != call.workspaceId()) continue;
    for (const BackendMessage& m : chat.messages) {
      if (!store_.sees(chat, m, call.userId())) continue;
      if (!q.isEmpty() && !m.content.contains(q, Qt::CaseInsensitive)) continue;
      const bool isFile = m.type == u"FILE";
      if (!types.isEmpty() && !(types.contains(u"FILE"_s) && isFile) &&
          !(types.contains(u"LINK"_s) && hasLink(m.content))) {
        continue;
      }
      hits.append({&chat, &m});
    }
  }
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    return b.second->sentAt.isBefore(a.second->sentAt) ||
           (a.second->sentAt == b.second->sentAt && a.second->id > b.second->id);
  });
  Json items = Json::array();
  for (qsizetype i = 0; i < hits.size() && i < size; ++i) {
    items.push_back(searchHit(*hits[i].first, *hits[i].second, q, true));
  }
  return state_.page(items, std::nullopt, hits.size() > size);
}

BackendReply MessageRoutes::report(const BackendCall& call, qint64 chatId, qint64 messageId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  if (!store_.visibleMessage(*chat, messageId, call.userId(), refusal)) return refusal;
  const std::optional<Json> body = call.body();
  const QString reason = (body ? jsonText(*body, "reason") : std::nullopt).value_or(QString());
  if (reason.isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"reason is required"_s);
  return state_.ok(Json{
      {"id", store_.nextRecordId++}, {"status", "PENDING"}, {"createdAt", wireTime(state_.clock.now())}});
}

}  // namespace halvoren::testing
