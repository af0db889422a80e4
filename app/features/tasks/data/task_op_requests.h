// TaskOpRequests: the REST request bodies that queued task operations are sent as, with the mapping of their
// free texts (priority, scope, status action) onto the request enums.
//
//   api::CreateTaskRequest body = TaskOpRequests::create(op);         // empty id lists left out
//   auto action = TaskOpRequests::statusAction(u"COMPLETE"_s);         // none for an unknown action
//   api::UpdateTaskRequest update = TaskOpRequests::updateFromPatch(patch);
//
// Texts compare exactly with the wire values. A patch key of an unexpected JSON type contributes nothing, as
// a null does: an update never clears a field on the server. Pure functions; any thread.
#pragma once

#include "app/features/tasks/domain/task_op_kinds.h"
#include "foundation/json/json.h"
#include "halvoren_api/model/tasks_models.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class TaskOpRequests {
 public:
  static std::optional<api::ChangeTaskStatusRequestActionEnum> statusAction(const QString& action);
  static api::CreateTaskRequest create(const CreateTaskOp& op);
  static api::UpdateTaskRequest updateFromPatch(const foundation::Json& patch);
};

}  // namespace halvoren
