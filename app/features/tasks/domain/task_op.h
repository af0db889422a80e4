// TaskOp: one queued task change, one of the thirteen kinds of task_op_kinds.h, with the kind name kept in
// the queue row's `op_type` and the JSON object kept (as compact text) in its `payload`.
//
//   TaskOp op = MoveStageOp{.stageId = 7};
//   op.opType();                                  // "moveStage"
//   op.toJson();                                  // {"op":"moveStage","stageId":7,"boardRank":null}
//   TaskOp back = TaskOp::fromJson(op.toJson());  // the same value
//   if (const auto* toggle = back.as<ToggleChecklistOp>()) …
//
// toJson writes "op" first, then every key of the kind in declaration order, absent values as null.
// fromJson ignores keys the kind does not know and throws TaskOpDecodeException for an unknown "op" or a
// value of the wrong JSON type. A value type; any thread.
#pragma once

#include "app/features/tasks/domain/task_op_kinds.h"
#include "foundation/json/json.h"

#include <QtCore/QString>

#include <optional>

#include <type_traits>
#include <variant>

namespace halvoren {

class TaskOp {
 public:
  using Kind = std::variant<CreateTaskOp, ChangeStatusOp, ToggleChecklistOp, RescheduleOp, DelegateOp,
                            UpdateTaskOp, ReplaceParticipantsOp, AddChecklistItemOp, RenameChecklistItemOp,
                            DeleteChecklistItemOp, DeleteTaskOp, MoveStageOp, ReplaceTagsOp>;

  template <typename K>
  requires std::is_constructible_v<Kind, K> TaskOp(K kind)
      : kind_(std::move(kind)) {}  // NOLINT: every kind is a TaskOp

  static TaskOp fromJson(const foundation::Json& json);

  QString opType() const;
  foundation::Json toJson() const;

  // The checklist item a checklist kind names (the added item's local key, or the item id); none otherwise.
  std::optional<QString> checklistItemKey() const;
  // The same operation naming `itemKey` instead; kinds without an item are returned unchanged.
  TaskOp withChecklistItemKey(const QString& itemKey) const;

  const Kind& kind() const { return kind_; }
  template <typename K>
  const K* as() const {
    return std::get_if<K>(&kind_);
  }

  bool operator==(const TaskOp&) const = default;

 private:
  Kind kind_;
};

}  // namespace halvoren
