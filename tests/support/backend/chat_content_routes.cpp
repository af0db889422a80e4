#include "tests/support/backend/chat_content_routes.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <algorithm>
#include <limits>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

std::optional<qint64> pageBefore(const BackendCall& call, bool& bad) {
  const std::optional<QString> cursor = call.query(u"cursor"_s);
  if (!cursor) return std::nullopt;
  bool isNumber = false;
  const qint64 id = cursor->mid(1).toLongLong(&isNumber);
  bad = !cursor->startsWith(u'm') || !isNumber;
  return id;
}

QString firstLink(const QString& content) {
  static const QRegularExpression link(u"https?://[^\\s<>\"]+"_s);
  return link.match(content).captured(0);
}

}  // namespace

std::optional<BackendReply> ChatContentRoutes::route(const BackendCall& call) {
  if (auto a = call.match("GET", "chats/#/media")) return mediaPage(call, a->id(0));
  if (auto a = call.match("GET", "chats/#/links")) return linkPage(call, a->id(0));
  if (auto a = call.match("GET", "media/chat/#/*")) return mediaFile(call, a->id(0));
  if (call.match("GET", "search")) return globalSearch(call);
  return std::nullopt;
}

BackendReply ChatContentRoutes::mediaPage(const BackendCall& call, qint64 chatId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  bool bad = false;
  const qint64 before = pageBefore(call, bad).value_or(std::numeric_limits<qint64>::max());
  if (bad) return state_.fail(400, u"REQUEST.INVALID"_s, u"Unknown cursor"_s);
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(60), 1, 200);
  const QStringList types = call.queryAll(u"types"_s);
  // Without types: photos, videos and albums; otherwise the named message types (FILE, VOICE).
  const auto wanted = [&](const BackendMessage& m) {
    if (types.isEmpty()) return m.type == u"IMAGE" || m.type == u"VIDEO" || m.type == u"ALBUM";
    return types.contains(m.type);
  };
  Json items = Json::array();
  qint64 lastId = 0;
  bool hasMore = false;
  for (auto it = chat->messages.rbegin(); it != chat->messages.rend(); ++it) {
    if (it->id >= before || !store_.sees(*chat, *it, call.userId()) || !wanted(*it)) continue;
    // A page ends between messages, so the files of an album stay on one page.
    if (items.size() >= static_cast<size_t>(size)) {
      hasMore = true;
      break;
    }
    for (const BackendAttachment& a : it->attachments) {
      if (a.deleted) continue;
      const BackendMedia file = store_.media.value(a.mediaUploadId);
      Json item = Json::object();
      item["mediaUploadId"] = a.mediaUploadId;
      item["messageId"] = it->id;
      item["sentAt"] = it->sentAt.toIso8601String().toStdString();
      if (it->senderId) {
        item["senderId"] = *it->senderId;
        item["senderName"] = wireText(store_.displayName(*it->senderId));
      }
      item["messageType"] = wireText(it->type);
      item["contentType"] = file.contentType.toStdString();
      item["sizeBytes"] = file.bytes.size();
      if (!file.fileName.isEmpty()) item["fileName"] = wireText(file.fileName);
      if (file.width > 0) item["width"] = file.width;
      if (file.height > 0) item["height"] = file.height;
      Json thumbnails = Json::object();
      if (a.kind == u"CHAT_IMAGE")
        thumbnails["240"] = wireText(store_.mediaUrl(a.mediaUploadId, u"thumb-240"_s));
      item["thumbnails"] = thumbnails;
      items.push_back(item);
    }
    lastId = it->id;
  }
  return state_.page(items, hasMore ? std::optional(QStringLiteral("m%1").arg(lastId)) : std::nullopt,
                     hasMore);
}

BackendReply ChatContentRoutes::linkPage(const BackendCall& call, qint64 chatId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  bool bad = false;
  const qint64 before = pageBefore(call, bad).value_or(std::numeric_limits<qint64>::max());
  if (bad) return state_.fail(400, u"REQUEST.INVALID"_s, u"Unknown cursor"_s);
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(30), 1, 200);
  Json items = Json::array();
  qint64 lastId = 0;
  bool hasMore = false;
  for (auto it = chat->messages.rbegin(); it != chat->messages.rend(); ++it) {
    if (it->id >= before || !store_.sees(*chat, *it, call.userId())) continue;
    const QString url = firstLink(it->content);
    if (url.isEmpty()) continue;
    if (items.size() == static_cast<size_t>(size)) {
      hasMore = true;
      break;
    }
    Json item = Json::object();
    item["messageId"] = it->id;
    item["sentAt"] = it->sentAt.toIso8601String().toStdString();
    if (it->senderId) {
      item["senderId"] = *it->senderId;
      item["senderName"] = wireText(store_.displayName(*it->senderId));
    }
    item["messageType"] = wireText(it->type);
    item["url"] = wireText(url);
    item["siteName"] = wireText(QUrl(url).host());
    item["text"] = wireText(it->content);
    items.push_back(item);
    lastId = it->id;
  }
  return state_.page(items, hasMore ? std::optional(QStringLiteral("m%1").arg(lastId)) : std::nullopt,
                     hasMore);
}

BackendReply ChatContentRoutes::mediaFile(const BackendCall& call, qint64 mediaUploadId) {
  const auto it = store_.media.constFind(mediaUploadId);
  if (it == store_.media.constEnd()) return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No such file"_s);
  // Served to members of a chat where the file was sent, or whose avatar it is.
  for (const auto& [id, chat] : store_.chats) {
    if (!ChatStore::member(chat, call.userId())) continue;
    if (chat.avatarMediaUploadId == mediaUploadId) return BackendState::raw(it->contentType, it->bytes);
    for (const BackendMessage& m : chat.messages) {
      if (!store_.sees(chat, m, call.userId())) continue;
      for (const BackendAttachment& a : m.attachments) {
        if (a.mediaUploadId == mediaUploadId && !a.deleted)
          return BackendState::raw(it->contentType, it->bytes);
      }
    }
  }
  return state_.fail(403, u"MEDIA.ACCESS_DENIED"_s, u"Not allowed to see this file"_s);
}

BackendReply ChatContentRoutes::globalSearch(const BackendCall& call) {
  const QString query = call.query(u"q"_s).value_or(QString()).trimmed();
  if (query.isEmpty()) return state_.fail(400, u"REQUEST.INVALID"_s, u"q is required"_s);
  QStringList types;
  for (const QString& value : call.queryAll(u"types"_s)) types += value.split(u',', Qt::SkipEmptyParts);
  Json result = Json::object();
  for (const char* kind :
       {"people", "families", "groups", "districts", "ministries", "songs", "events", "forms", "ideas"}) {
    result[kind] = Json::array();
    const auto section = searchSections_.find(kind);
    if (section == searchSections_.end()) continue;
    if (!types.isEmpty() && !types.contains(QString::fromLatin1(kind))) continue;
    result[kind] = section->second(call, query);
  }
  return state_.ok(result);
}

}  // namespace halvoren::testing
