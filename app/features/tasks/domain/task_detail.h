// TaskDetail: everything the task card shows about one task, built from its `tasks` row and the payload the
// row keeps.
//
//   auto detail = TaskDetail::fromEntity(row);
//   if (detail.roleDo && !detail.isDone()) …
//
// fromEntity throws TaskPayloadException when a payload value has the wrong JSON type (creatorId and
// assigneeId must be JSON integers here); a payload that is not a JSON object reads as empty. A value type;
// any thread.
#pragma once

#include "app/core/storage/db/tables/app_tasks.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TaskDetail {
  QString localKey;
  std::optional<qint64> serverId;
  QString title;
  std::optional<QString> description;
  QString status;
  QString priority;
  std::optional<foundation::DateTime> dueAt;  // local time
  std::optional<qint64> creatorId;
  std::optional<qint64> assigneeId;
  std::optional<qint64> templateId;
  std::optional<qint64> projectId;
  QString scopeType;
  std::optional<qint64> scopeId;
  bool isConfidential = false;
  bool needsAcceptance = false;
  std::optional<QString> resultText;
  std::optional<qint64> chatId;
  QList<qint64> tagIds;
  foundation::DateTime createdAt;  // local time
  bool roleDo = false;
  bool roleHelp = false;
  bool roleDelegated = false;

  static TaskDetail fromEntity(const TaskEntity& row);

  bool isDone() const;
  bool isOverdue(const foundation::DateTime& now) const;
  bool highPriority() const;

  bool operator==(const TaskDetail&) const = default;
};

}  // namespace halvoren
