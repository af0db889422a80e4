#include "tests/support/backend/chat_folder_routes.h"

#include "foundation/async/clock.h"

#include <QtCore/QSet>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

std::optional<BackendReply> ChatFolderRoutes::route(const BackendCall& call) {
  if (call.match("GET", "me/chat-folders")) return state_.ok(setOf(call.userId()));
  if (call.match("PUT", "me/chat-folders")) return replace(call);
  return std::nullopt;
}

Json ChatFolderRoutes::setOf(qint64 userId) const {
  Json folders;
  foundation::DateTime updatedAt;
  if (const auto it = store_.folderSets.constFind(userId); it != store_.folderSets.constEnd()) {
    folders = it->first;
    updatedAt = it->second;
  } else {
    // Nobody changed it yet: the one folder every set has.
    folders = Json::array({Json{{"id", "all"},
                                {"kind", "SYSTEM_ALL"},
                                {"rules", Json::object()},
                                {"alwaysChatIds", Json::array()},
                                {"neverChatIds", Json::array()}}});
    updatedAt = foundation::DateTime::utc(2026, 1, 1);
  }
  return Json{{"folders", folders}, {"updatedAt", updatedAt.toIso8601String().toStdString()}};
}

BackendReply ChatFolderRoutes::replace(const BackendCall& call) {
  const std::optional<Json> body = call.body();
  const auto list = body ? body->find("folders") : Json::const_iterator();
  if (!body || list == body->end() || !list->is_array()) {
    return state_.fail(400, u"REQUEST.INVALID"_s, u"folders is required"_s);
  }
  if (list->size() > static_cast<size_t>(folderLimit)) {
    return state_.fail(400, u"CHAT_FOLDER.LIMIT_EXCEEDED"_s, u"Too many folders"_s);
  }
  Json folders = Json::array();
  QSet<QString> ids;
  bool hasAll = false;
  for (const Json& input : *list) {
    const std::optional<QString> id = input.is_object() ? jsonText(input, "id") : std::nullopt;
    const std::optional<QString> kind = input.is_object() ? jsonText(input, "kind") : std::nullopt;
    if (!id || id->isEmpty() || !kind) {
      return state_.fail(400, u"REQUEST.INVALID"_s, u"A folder needs an id and a kind"_s);
    }
    if (ids.contains(*id))
      return state_.fail(400, u"CHAT_FOLDER.DUPLICATE_ID"_s, u"Two folders share an id"_s);
    ids.insert(*id);
    hasAll = hasAll || *kind == u"SYSTEM_ALL";
    Json folder = Json::object();
    folder["id"] = id->toStdString();
    folder["kind"] = kind->toStdString();
    if (auto title = jsonText(input, "title")) folder["title"] = title->toStdString();
    if (auto icon = jsonText(input, "iconKey")) folder["iconKey"] = icon->toStdString();
    const auto rules = input.find("rules");
    folder["rules"] = rules != input.end() && rules->is_object() ? *rules : Json::object();
    for (const char* key : {"alwaysChatIds", "neverChatIds"}) {
      const QList<qint64> chatIds = jsonIntList(input, key).value_or(QList<qint64>());
      if (chatIds.size() > chatListLimit) {
        return state_.fail(400, u"CHAT_FOLDER.LIMIT_EXCEEDED"_s, u"Too many chats in a folder"_s);
      }
      Json array = Json::array();
      for (qint64 chatId : chatIds) array.push_back(chatId);
      folder[key] = array;
    }
    folders.push_back(folder);
  }
  if (!hasAll) {
    return state_.fail(400, u"CHAT_FOLDER.SYSTEM_ALL_REQUIRED"_s, u"The set needs the all-chats folder"_s);
  }
  store_.folderSets.insert(call.userId(), {folders, state_.clock.now()});
  return state_.ok(setOf(call.userId()));
}

}  // namespace halvoren::testing
