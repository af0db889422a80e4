#include "app/features/tasks/domain/task_op.h"

#include "app/features/tasks/domain/task_op_decode_exception.h"
#include "app/features/tasks/domain/task_payload.h"

#include <iterator>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;
using DecodeKind = TaskOpDecodeException::Kind;

// ---- writing ----

Json opText(const QString& text) { return Json(text.toStdString()); }
Json opText(const std::optional<QString>& text) { return text ? opText(*text) : Json(nullptr); }
Json opNumber(const std::optional<qint64>& n) { return n ? Json(*n) : Json(nullptr); }
Json opNumbers(const QList<qint64>& list) {
  Json array = Json::array();
  for (qint64 n : list) array.push_back(n);
  return array;
}
Json opTexts(const QList<QString>& list) {
  Json array = Json::array();
  for (const QString& text : list) array.push_back(text.toStdString());
  return array;
}

struct OpWriter {
  Json& out;
  void operator()(const CreateTaskOp& op) const {
    out["title"] = opText(op.title);
    out["assigneeId"] = opNumber(op.assigneeId);
    out["dueAtMs"] = opNumber(op.dueAtMs);
    out["projectId"] = opNumber(op.projectId);
    out["parentTaskId"] = opNumber(op.parentTaskId);
    out["parentLocalKey"] = opText(op.parentLocalKey);
    out["description"] = opText(op.description);
    out["priority"] = opText(op.priority);
    out["scopeType"] = opText(op.scopeType);
    out["scopeId"] = opNumber(op.scopeId);
    out["isConfidential"] = op.isConfidential;
    out["needsAcceptance"] = op.needsAcceptance;
    out["coExecutorIds"] = opNumbers(op.coExecutorIds);
    out["observerIds"] = opNumbers(op.observerIds);
  }
  void operator()(const ChangeStatusOp& op) const {
    out["action"] = opText(op.action);
    out["resultText"] = opText(op.resultText);
    out["comment"] = opText(op.comment);
  }
  void operator()(const ToggleChecklistOp& op) const {
    out["itemId"] = opText(op.itemId);
    out["isDone"] = op.isDone;
  }
  void operator()(const RescheduleOp& op) const { out["dueAtMs"] = op.dueAtMs; }
  void operator()(const DelegateOp& op) const { out["assigneeId"] = op.assigneeId; }
  void operator()(const UpdateTaskOp& op) const {
    out["patch"] = op.patch.is_object() ? op.patch : Json::object();
  }
  void operator()(const ReplaceParticipantsOp& op) const {
    out["coExecutorIds"] = opNumbers(op.coExecutorIds);
    out["observerIds"] = opNumbers(op.observerIds);
  }
  void operator()(const AddChecklistItemOp& op) const {
    out["itemLocalKey"] = opText(op.itemLocalKey);
    out["title"] = opText(op.title);
    out["assigneeId"] = opNumber(op.assigneeId);
  }
  void operator()(const RenameChecklistItemOp& op) const {
    out["itemId"] = opText(op.itemId);
    out["title"] = opText(op.title);
  }
  void operator()(const DeleteChecklistItemOp& op) const { out["itemId"] = opText(op.itemId); }
  void operator()(const DeleteTaskOp&) const {}
  void operator()(const MoveStageOp& op) const {
    out["stageId"] = op.stageId;
    out["boardRank"] = opText(op.boardRank);
  }
  void operator()(const ReplaceTagsOp& op) const {
    out["tagIds"] = opNumbers(op.tagIds);
    out["newTags"] = opTexts(op.newTags);
  }
};

// ---- reading ----

class OpReader {
 public:
  explicit OpReader(const Json& json) : json_(json) {}

  QString requiredText(const char* key) const {
    const Json* v = find(key);
    if (!v || !v->is_string()) wrong(key, "text");
    return QString::fromStdString(v->get<std::string>());
  }
  std::optional<QString> optionalText(const char* key) const {
    const Json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) wrong(key, "text or null");
    return QString::fromStdString(v->get<std::string>());
  }
  qint64 requiredInteger(const char* key) const {
    const Json* v = find(key);
    if (!v || !v->is_number_integer()) wrong(key, "an integer");
    return integerOf(*v, key);
  }
  std::optional<qint64> optionalInteger(const char* key) const {
    const Json* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) wrong(key, "an integer or null");
    return integerOf(*v, key);
  }
  qint64 truncatedNumber(const char* key) const {
    const Json* v = find(key);
    if (!v || !v->is_number()) wrong(key, "a number");
    return integerOf(*v, key);
  }
  bool requiredFlag(const char* key) const {
    const Json* v = find(key);
    if (!v || !v->is_boolean()) wrong(key, "a bool");
    return v->get<bool>();
  }
  bool optionalFlag(const char* key) const {
    const Json* v = find(key);
    if (!v) return false;
    if (!v->is_boolean()) wrong(key, "a bool or null");
    return v->get<bool>();
  }
  // Anything but an array reads as no ids; inside an array every element must be a number.
  QList<qint64> intList(const char* key) const {
    QList<qint64> ids;
    const Json* v = find(key);
    if (!v || !v->is_array()) return ids;
    for (const Json& element : *v) {
      if (!element.is_number()) wrong(key, "a list of numbers");
      ids.append(integerOf(element, key));
    }
    return ids;
  }
  QList<QString> textList(const char* key) const {
    QList<QString> texts;
    const Json* v = find(key);
    if (!v) return texts;
    if (!v->is_array()) wrong(key, "a list of texts");
    for (const Json& element : *v) {
      if (!element.is_string()) wrong(key, "a list of texts");
      texts.append(QString::fromStdString(element.get<std::string>()));
    }
    return texts;
  }
  Json object(const char* key) const {
    const Json* v = find(key);
    if (!v || !v->is_object()) wrong(key, "an object");
    Json copy = Json::object();
    for (auto it = v->begin(); it != v->end(); ++it) copy[it.key()] = it.value();
    return copy;
  }

 private:
  const Json* find(const char* key) const {
    const auto it = json_.find(key);
    if (it == json_.end() || it->is_null()) return nullptr;
    return &*it;
  }
  static qint64 integerOf(const Json& value, const char* key) {
    try {
      return truncatedJsonInteger(value, key);
    } catch (const TaskPayloadException&) {
      wrong(key, "a 64-bit integer");
    }
  }
  [[noreturn]] static void wrong(const char* key, const char* expected) {
    throw TaskOpDecodeException(DecodeKind::type, u"Task op key \""_s + QString::fromLatin1(key) +
                                                      u"\" must be "_s + QString::fromLatin1(expected));
  }

  const Json& json_;
};

template <typename K>
TaskOp readKind(const OpReader& r);

template <>
TaskOp readKind<CreateTaskOp>(const OpReader& r) {
  return CreateTaskOp{.title = r.requiredText("title"),
                      .assigneeId = r.optionalInteger("assigneeId"),
                      .dueAtMs = r.optionalInteger("dueAtMs"),
                      .projectId = r.optionalInteger("projectId"),
                      .parentTaskId = r.optionalInteger("parentTaskId"),
                      .parentLocalKey = r.optionalText("parentLocalKey"),
                      .description = r.optionalText("description"),
                      .priority = r.optionalText("priority"),
                      .scopeType = r.optionalText("scopeType"),
                      .scopeId = r.optionalInteger("scopeId"),
                      .isConfidential = r.optionalFlag("isConfidential"),
                      .needsAcceptance = r.optionalFlag("needsAcceptance"),
                      .coExecutorIds = r.intList("coExecutorIds"),
                      .observerIds = r.intList("observerIds")};
}
template <>
TaskOp readKind<ChangeStatusOp>(const OpReader& r) {
  return ChangeStatusOp{.action = r.requiredText("action"),
                        .resultText = r.optionalText("resultText"),
                        .comment = r.optionalText("comment")};
}
template <>
TaskOp readKind<ToggleChecklistOp>(const OpReader& r) {
  return ToggleChecklistOp{.itemId = r.requiredText("itemId"), .isDone = r.requiredFlag("isDone")};
}
template <>
TaskOp readKind<RescheduleOp>(const OpReader& r) {
  return RescheduleOp{.dueAtMs = r.requiredInteger("dueAtMs")};
}
template <>
TaskOp readKind<DelegateOp>(const OpReader& r) {
  return DelegateOp{.assigneeId = r.requiredInteger("assigneeId")};
}
template <>
TaskOp readKind<UpdateTaskOp>(const OpReader& r) {
  return UpdateTaskOp{.patch = r.object("patch")};
}
template <>
TaskOp readKind<ReplaceParticipantsOp>(const OpReader& r) {
  return ReplaceParticipantsOp{.coExecutorIds = r.intList("coExecutorIds"),
                               .observerIds = r.intList("observerIds")};
}
template <>
TaskOp readKind<AddChecklistItemOp>(const OpReader& r) {
  return AddChecklistItemOp{.itemLocalKey = r.requiredText("itemLocalKey"),
                            .title = r.requiredText("title"),
                            .assigneeId = r.optionalInteger("assigneeId")};
}
template <>
TaskOp readKind<RenameChecklistItemOp>(const OpReader& r) {
  return RenameChecklistItemOp{.itemId = r.requiredText("itemId"), .title = r.requiredText("title")};
}
template <>
TaskOp readKind<DeleteChecklistItemOp>(const OpReader& r) {
  return DeleteChecklistItemOp{.itemId = r.requiredText("itemId")};
}
template <>
TaskOp readKind<DeleteTaskOp>(const OpReader&) {
  return DeleteTaskOp{};
}
template <>
TaskOp readKind<MoveStageOp>(const OpReader& r) {
  return MoveStageOp{.stageId = r.truncatedNumber("stageId"), .boardRank = r.optionalText("boardRank")};
}
template <>
TaskOp readKind<ReplaceTagsOp>(const OpReader& r) {
  return ReplaceTagsOp{.tagIds = r.intList("tagIds"), .newTags = r.textList("newTags")};
}

// The kind names in the order of TaskOp::Kind's alternatives.
constexpr const char* kOpTypes[] = {
    "createTask", "changeStatus",        "toggleChecklist",  "reschedule",          "delegate",
    "updateTask", "replaceParticipants", "addChecklistItem", "renameChecklistItem", "deleteChecklistItem",
    "deleteTask", "moveStage",           "replaceTags"};
static_assert(std::size(kOpTypes) == std::variant_size_v<TaskOp::Kind>);

template <std::size_t I = 0>
std::optional<TaskOp> readByName(const std::string& name, const OpReader& r) {
  if constexpr (I == std::variant_size_v<TaskOp::Kind>) {
    return std::nullopt;
  } else {
    if (name == kOpTypes[I]) return readKind<std::variant_alternative_t<I, TaskOp::Kind>>(r);
    return readByName<I + 1>(name, r);
  }
}

}  // namespace

QString TaskOp::opType() const { return QString::fromLatin1(kOpTypes[kind_.index()]); }

Json TaskOp::toJson() const {
  Json out = Json::object();
  out["op"] = kOpTypes[kind_.index()];
  std::visit(OpWriter{out}, kind_);
  return out;
}

std::optional<QString> TaskOp::checklistItemKey() const {
  if (const auto* add = as<AddChecklistItemOp>()) return add->itemLocalKey;
  if (const auto* toggle = as<ToggleChecklistOp>()) return toggle->itemId;
  if (const auto* rename = as<RenameChecklistItemOp>()) return rename->itemId;
  if (const auto* remove = as<DeleteChecklistItemOp>()) return remove->itemId;
  return std::nullopt;
}

TaskOp TaskOp::withChecklistItemKey(const QString& itemKey) const {
  TaskOp copy = *this;
  if (auto* add = std::get_if<AddChecklistItemOp>(&copy.kind_)) add->itemLocalKey = itemKey;
  if (auto* toggle = std::get_if<ToggleChecklistOp>(&copy.kind_)) toggle->itemId = itemKey;
  if (auto* rename = std::get_if<RenameChecklistItemOp>(&copy.kind_)) rename->itemId = itemKey;
  if (auto* remove = std::get_if<DeleteChecklistItemOp>(&copy.kind_)) remove->itemId = itemKey;
  return copy;
}

TaskOp TaskOp::fromJson(const Json& json) {
  const Json op = json.is_object() ? json.value("op", Json(nullptr)) : Json(nullptr);
  if (op.is_string()) {
    if (auto built = readByName(op.get<std::string>(), OpReader(json))) return std::move(*built);
  }
  const QString shown = op.is_string() ? QString::fromStdString(op.get<std::string>())
                                       : QString::fromUtf8(foundation::dumpJson(op));
  throw TaskOpDecodeException(DecodeKind::format, u"Unknown task op: "_s + shown);
}

}  // namespace halvoren
