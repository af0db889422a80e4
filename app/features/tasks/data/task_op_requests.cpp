#include "app/features/tasks/data/task_op_requests.h"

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

api::UpdateTaskRequest TaskOpRequests::updateFromPatch(const Json& patch) {
  api::UpdateTaskRequest request;
  if (!patch.is_object()) return request;
  request.title = patchText(patch, "title");
  request.description = patchText(patch, "description");
  request.priority = wireEnum<api::UpdateTaskRequestPriorityEnum>(patchText(patch, "priority"));
  request.scopeType = wireEnum<api::UpdateTaskRequestScopeTypeEnum>(patchText(patch, "scopeType"));
  request.scopeId = patchInteger(patch, "scopeId");
  request.isConfidential = patchFlag(patch, "isConfidential");
  request.needsAcceptance = patchFlag(patch, "needsAcceptance");
  if (const auto due = patchText(patch, "dueAt")) {
    if (auto instant = DateTime::tryParse(*due)) request.dueAt = instant->toUtc();
  }
  return request;
}

}  // namespace halvoren
