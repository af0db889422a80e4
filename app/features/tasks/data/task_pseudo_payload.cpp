#include "app/features/tasks/data/task_pseudo_payload.h"

#include "foundation/json/json.h"

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

Json pseudoText(const std::optional<QString>& text) {
  return text ? Json(text->toStdString()) : Json(nullptr);
}
Json pseudoNumber(const std::optional<qint64>& n) { return n ? Json(*n) : Json(nullptr); }

}  // namespace

QString taskPseudoPayload(const TaskCreation& creation, qint64 currentUserId, qint64 stampMs) {
  const std::string createdAt = foundation::DateTime::fromMillisecondsSinceEpoch(stampMs, /*isUtc=*/true)
                                    .toIso8601String()
                                    .toStdString();
  Json participants = Json::array();
  for (qint64 id : creation.coExecutorIds) {
    participants.push_back({{"userId", id}, {"role", "CO_EXECUTOR"}, {"createdAt", createdAt}});
  }
  for (qint64 id : creation.observerIds) {
    participants.push_back({{"userId", id}, {"role", "OBSERVER"}, {"createdAt", createdAt}});
  }
  Json payload = Json::object();
  payload["id"] = 0;
  payload["workspaceId"] = 0;
  payload["projectId"] = pseudoNumber(creation.projectId);
  payload["stageId"] = nullptr;
  payload["parentTaskId"] = pseudoNumber(creation.parentTaskId);
  payload["path"] = "";
  payload["depth"] = 0;
  payload["title"] = creation.title.toStdString();
  payload["description"] = pseudoText(creation.description);
  payload["status"] = "NEW";
  payload["priority"] = creation.priority.value_or(u"NORMAL"_s).toStdString();
  payload["creatorId"] = currentUserId;
  payload["assigneeId"] = creation.assigneeId.value_or(currentUserId);
  payload["scopeType"] = creation.scopeType.value_or(u"NONE"_s).toStdString();
  payload["scopeId"] = pseudoNumber(creation.scopeId);
  payload["isConfidential"] = creation.isConfidential;
  payload["needsAcceptance"] = creation.needsAcceptance;
  payload["allowAssigneeReschedule"] = false;
  payload["overdue"] = false;
  payload["startAt"] = nullptr;
  payload["dueAt"] =
      creation.dueAt ? Json(creation.dueAt->toUtc().toIso8601String().toStdString()) : Json(nullptr);
  payload["completedAt"] = nullptr;
  payload["resultText"] = nullptr;
  payload["returnedCount"] = 0;
  payload["subtaskTotal"] = 0;
  payload["subtaskDone"] = 0;
  payload["boardRank"] = nullptr;
  payload["chatId"] = nullptr;
  payload["templateId"] = nullptr;
  payload["participants"] = std::move(participants);
  payload["checklist"] = Json::array();
  payload["checklistTotal"] = 0;
  payload["checklistDone"] = 0;
  payload["tagIds"] = Json::array();
  payload["links"] = Json::array();
  payload["warnings"] = Json::array();
  payload["createdAt"] = createdAt;
  payload["updatedAt"] = createdAt;
  return QString::fromUtf8(foundation::dumpJson(payload));
}

}  // namespace halvoren
