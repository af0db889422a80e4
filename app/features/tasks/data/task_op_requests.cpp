#include "app/features/tasks/data/task_op_requests.h"

#include "app/features/tasks/domain/task_keys.h"

#include <limits>

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::Json;

template <typename Enum>
std::optional<Enum> wireEnum(const std::optional<QString>& text) {
  Enum value{};
  if (text && api::fromWire(*text, value)) return value;
  return std::nullopt;
}

std::optional<QString> patchText(const Json& patch, const char* key) {
  const auto it = patch.find(key);
  if (it == patch.end() || !it->is_string()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

std::optional<bool> patchFlag(const Json& patch, const char* key) {
  const auto it = patch.find(key);
  if (it == patch.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

std::optional<qint64> patchInteger(const Json& patch, const char* key) {
  const auto it = patch.find(key);
  if (it == patch.end() || !it->is_number_integer()) return std::nullopt;
  if (it->is_number_unsigned() && it->get<quint64>() > quint64(std::numeric_limits<qint64>::max())) {
    return std::nullopt;
  }
  return it->get<qint64>();
}

}  // namespace

std::optional<api::ChangeTaskStatusRequestActionEnum> TaskOpRequests::statusAction(const QString& action) {
  return wireEnum<api::ChangeTaskStatusRequestActionEnum>(action);
}

api::CreateTaskRequest TaskOpRequests::create(const CreateTaskOp& op) {
  api::CreateTaskRequest request;
  request.title = op.title;
  request.description = op.description;
  request.projectId = op.projectId;
  request.parentTaskId = op.parentTaskId;
  // A parent already known by its server key needs no id of its own to be named.
  if (!request.parentTaskId && op.parentLocalKey) request.parentTaskId = serverIdOfKey(*op.parentLocalKey);
  request.assigneeId = op.assigneeId;
  if (!op.coExecutorIds.isEmpty()) request.coExecutorIds = op.coExecutorIds;
  if (!op.observerIds.isEmpty()) request.observerIds = op.observerIds;
  request.priority = wireEnum<api::CreateTaskRequestPriorityEnum>(op.priority);
  request.scopeType = wireEnum<api::CreateTaskRequestScopeTypeEnum>(op.scopeType);
  request.scopeId = op.scopeId;
  request.isConfidential = op.isConfidential;
  request.needsAcceptance = op.needsAcceptance;
  if (op.dueAtMs) request.dueAt = DateTime::fromMillisecondsSinceEpoch(*op.dueAtMs, /*isUtc=*/true);
  return request;
}

Json TaskOpRequests::patchBody(const Json& patch) {
  Json body = Json::object();
  if (!patch.is_object()) return body;
  const auto put = [&](const char* key, std::optional<Json> value) {
    if (value) body[key] = std::move(*value);
  };
  // A key the patch holds with null, sent as null: clearing is how the editor removes these.
  const auto nullable = [&](const char* key, std::optional<Json> value) {
    const auto it = patch.find(key);
    if (it != patch.end() && it->is_null()) {
      body[key] = nullptr;
    } else {
      put(key, std::move(value));
    }
  };
  const auto text = [&](const char* key) -> std::optional<Json> {
    if (auto v = patchText(patch, key)) return Json(v->toStdString());
    return std::nullopt;
  };
  const auto flag = [&](const char* key) -> std::optional<Json> {
    if (auto v = patchFlag(patch, key)) return Json(*v);
    return std::nullopt;
  };
  const auto integer = [&](const char* key) -> std::optional<Json> {
    if (auto v = patchInteger(patch, key)) return Json(*v);
    return std::nullopt;
  };
  const auto priority = [&]() -> std::optional<Json> {
    if (auto v = wireEnum<api::UpdateTaskRequestPriorityEnum>(patchText(patch, "priority")))
      return Json(api::toWire(*v).toStdString());
    return std::nullopt;
  };
  const auto scopeType = [&]() -> std::optional<Json> {
    if (auto v = wireEnum<api::UpdateTaskRequestScopeTypeEnum>(patchText(patch, "scopeType")))
      return Json(api::toWire(*v).toStdString());
    return std::nullopt;
  };
  const auto instant = [&](const char* key) -> std::optional<Json> {
    const std::optional<QString> due = patchText(patch, key);
    if (!due) return std::nullopt;
    const std::optional<DateTime> parsed = DateTime::tryParse(*due);
    if (!parsed) return std::nullopt;
    return Json(parsed->toUtc().toIso8601String().toStdString());
  };

  put("title", text("title"));
  nullable("description", text("description"));
  put("priority", priority());
  nullable("dueAt", instant("dueAt"));
  nullable("projectId", integer("projectId"));
  put("scopeType", scopeType());
  nullable("scopeId", integer("scopeId"));
  put("isConfidential", flag("isConfidential"));
  put("needsAcceptance", flag("needsAcceptance"));
  return body;
}

}  // namespace halvoren
