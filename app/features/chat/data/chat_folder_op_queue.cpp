#include "app/features/chat/data/chat_folder_op_queue.h"

#include "app/features/chat/domain/folders/chat_folder_json.h"

#include <algorithm>
#include <cmath>

namespace halvoren {

using foundation::Json;
using namespace Qt::StringLiterals;

namespace {

Json opToJson(const ChatFolderOp& op) {
  Json object = Json::object();
  object["seq"] = op.seq;
  if (const auto* upsert = std::get_if<ChatFolderUpsertOp>(&op.change)) {
    object["op"] = "upsert";
    object["folder"] = chatFolderToJson(upsert->folder);
  } else if (const auto* removal = std::get_if<ChatFolderDeleteOp>(&op.change)) {
    object["op"] = "delete";
    object["id"] = foundation::toJson(removal->id);
  } else {
    object["op"] = "order";
    Json ids = Json::array();
    for (const QString& id : std::get<ChatFolderReorderOp>(op.change).ids)
      ids.push_back(foundation::toJson(id));
    object["ids"] = std::move(ids);
  }
  return object;
}

std::optional<qint64> seqOf(const Json& object) {
  auto it = object.find("seq");
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_number()) throw ChatFolderFormatError(u"folder operation \"seq\" is not a number"_s);
  if (it->is_number_integer()) return it->get<qint64>();
  const double d = std::trunc(it->get<double>());
  if (!std::isfinite(d) || std::abs(d) > 9.0e18) return std::nullopt;
  return qint64(d);
}

std::optional<ChatFolderOp> opFromJson(const Json& element) {
  if (!element.is_object()) return std::nullopt;
  const std::optional<qint64> seq = seqOf(element);
  if (!seq) return std::nullopt;
  auto kind = element.find("op");
  if (kind == element.end() || !kind->is_string()) return std::nullopt;
  const std::string& name = kind->get_ref<const std::string&>();
  if (name == "upsert") {
    auto folder = element.find("folder");
    if (folder == element.end()) return std::nullopt;
    std::optional<ChatFolderDef> def = chatFolderFromJson(*folder);
    if (!def) return std::nullopt;
    return ChatFolderOp{*seq, ChatFolderUpsertOp{std::move(*def)}};
  }
  if (name == "delete") {
    auto id = element.find("id");
    if (id == element.end() || !id->is_string() || id->get_ref<const std::string&>().empty())
      return std::nullopt;
    return ChatFolderOp{*seq, ChatFolderDeleteOp{foundation::jsonString(*id)}};
  }
  if (name == "order") {
    auto ids = element.find("ids");
    if (ids == element.end() || !ids->is_array()) return std::nullopt;
    QList<QString> texts;
    for (const Json& id : *ids) {
      if (id.is_string()) texts.append(foundation::jsonString(id));
    }
    return ChatFolderOp{*seq, ChatFolderReorderOp{std::move(texts)}};
  }
  return std::nullopt;
}

}  // namespace

QString encodeChatFolderOps(const QList<ChatFolderOp>& ops) {
  Json array = Json::array();
  for (const ChatFolderOp& op : ops) array.push_back(opToJson(op));
  return QString::fromUtf8(foundation::dumpJson(array));
}

QList<ChatFolderOp> decodeChatFolderOps(const std::optional<QString>& text) {
  QList<ChatFolderOp> ops;
  if (!text || text->isEmpty()) return ops;
  Json array;
  try {
    array = foundation::parseJson(text->toUtf8());
  } catch (const foundation::JsonParseError&) {
    return ops;
  }
  if (!array.is_array()) return ops;
  for (const Json& element : array) {
    if (auto op = opFromJson(element)) ops.append(std::move(*op));
  }
  return ops;
}

QList<ChatFolderOp> enqueueChatFolderOp(const QList<ChatFolderOp>& queue, const ChatFolderOp& op) {
  qint64 highest = 0;
  for (const ChatFolderOp& queued : queue) highest = std::max(highest, queued.seq);
  const QString key = op.key();
  QList<ChatFolderOp> next;
  for (const ChatFolderOp& queued : queue) {
    if (queued.key() != key) next.append(queued);
  }
  ChatFolderOp numbered = op;
  numbered.seq = highest + 1;
  next.append(std::move(numbered));
  return next;
}

QList<ChatFolderDef> applyChatFolderOp(const QList<ChatFolderDef>& folders, const ChatFolderOp& op) {
  QList<ChatFolderDef> next = folders;
  if (const auto* upsert = std::get_if<ChatFolderUpsertOp>(&op.change)) {
    for (ChatFolderDef& existing : next) {
      if (existing.id == upsert->folder.id) {
        existing = upsert->folder;
        return next;
      }
    }
    const qsizetype at = std::clamp<qsizetype>(upsert->folder.position, 0, next.size());
    next.insert(at, upsert->folder);
    return next;
  }
  if (const auto* removal = std::get_if<ChatFolderDeleteOp>(&op.change)) {
    next.removeIf([&](const ChatFolderDef& f) { return f.id == removal->id; });
    return next;
  }
  QList<ChatFolderDef> ordered;
  QList<bool> taken(next.size(), false);
  QSet<QString> named;
  for (const QString& id : std::get<ChatFolderReorderOp>(op.change).ids) {
    if (named.contains(id)) continue;
    named.insert(id);
    for (qsizetype i = 0; i < next.size(); ++i) {
      if (!taken[i] && next[i].id == id) {
        taken[i] = true;
        ordered.append(next[i]);
        break;
      }
    }
  }
  for (qsizetype i = 0; i < next.size(); ++i) {
    if (!taken[i]) ordered.append(next[i]);
  }
  return ordered;
}

QList<ChatFolderDef> renumberChatFolders(QList<ChatFolderDef> folders) {
  for (qsizetype i = 0; i < folders.size(); ++i) folders[i].position = int(i);
  return folders;
}

QList<ChatFolderDef> replayChatFolderOps(QList<ChatFolderDef> folders, const QList<ChatFolderOp>& ops) {
  for (const ChatFolderOp& op : ops) folders = applyChatFolderOp(folders, op);
  return renumberChatFolders(std::move(folders));
}

QList<ChatFolderOp> withoutSentChatFolderOps(const QList<ChatFolderOp>& queue, const QSet<qint64>& sent) {
  QList<ChatFolderOp> rest;
  for (const ChatFolderOp& op : queue) {
    if (!sent.contains(op.seq)) rest.append(op);
  }
  return rest;
}

}  // namespace halvoren
