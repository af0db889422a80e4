// The thirteen kinds of task change that travel through the task operations queue, as plain values. Each is
// one alternative of TaskOp (task_op.h), which gives them their kind name and their JSON form; the task a
// change belongs to is the queue row's key, not part of the value, so a change survives its task's re-keying.
//
//   TaskOp op = ToggleChecklistOp{.itemId = u"s:12"_s, .isDone = true};
//
// Item keys (`itemId`, `itemLocalKey`) are local keys; times are milliseconds since the epoch (UTC); ids are
// server ids. Value types with equality; any thread.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct CreateTaskOp {
  QString title;
  std::optional<qint64> assigneeId;
  std::optional<qint64> dueAtMs;
  std::optional<qint64> projectId;
  std::optional<qint64> parentTaskId;
  std::optional<QString> parentLocalKey;
  std::optional<QString> description;
  std::optional<QString> priority;
  std::optional<QString> scopeType;
  std::optional<qint64> scopeId;
  bool isConfidential = false;
  bool needsAcceptance = false;
  QList<qint64> coExecutorIds;
  QList<qint64> observerIds;
  bool operator==(const CreateTaskOp&) const = default;
};

struct ChangeStatusOp {
  QString action;
  std::optional<QString> resultText;
  std::optional<QString> comment;
  bool operator==(const ChangeStatusOp&) const = default;
};

struct ToggleChecklistOp {
  QString itemId;
  bool isDone = false;
  bool operator==(const ToggleChecklistOp&) const = default;
};

struct RescheduleOp {
  qint64 dueAtMs = 0;
  bool operator==(const RescheduleOp&) const = default;
};

struct DelegateOp {
  qint64 assigneeId = 0;
  bool operator==(const DelegateOp&) const = default;
};

// The changed task fields under the keys of the task payload.
struct UpdateTaskOp {
  foundation::Json patch = foundation::Json::object();
  bool operator==(const UpdateTaskOp&) const = default;
};

struct ReplaceParticipantsOp {
  QList<qint64> coExecutorIds;
  QList<qint64> observerIds;
  bool operator==(const ReplaceParticipantsOp&) const = default;
};

struct AddChecklistItemOp {
  QString itemLocalKey;  // always an "l:" key
  QString title;
  std::optional<qint64> assigneeId;
  bool operator==(const AddChecklistItemOp&) const = default;
};

struct RenameChecklistItemOp {
  QString itemId;
  QString title;
  bool operator==(const RenameChecklistItemOp&) const = default;
};

struct DeleteChecklistItemOp {
  QString itemId;
  bool operator==(const DeleteChecklistItemOp&) const = default;
};

struct DeleteTaskOp {
  bool operator==(const DeleteTaskOp&) const = default;
};

struct MoveStageOp {
  qint64 stageId = 0;
  std::optional<QString> boardRank;
  bool operator==(const MoveStageOp&) const = default;
};

struct ReplaceTagsOp {
  QList<qint64> tagIds;
  QList<QString> newTags;  // tags named by text; the queue always stores none
  bool operator==(const ReplaceTagsOp&) const = default;
};

}  // namespace halvoren
