// TaskOpRequests: the REST request bodies that queued task operations are sent as, with the mapping of their
// free texts (priority, scope, status action) onto the request enums.
//
//   api::CreateTaskRequest body = TaskOpRequests::create(op);         // empty id lists left out
//   auto action = TaskOpRequests::statusAction(u"COMPLETE"_s);         // none for an unknown action
//   foundation::Json body = TaskOpRequests::patchBody(patch);         // {"dueAt":null} clears the due date
//
// Texts compare exactly with the wire values. The edit body carries only the keys the patch holds; a null
// clears the fields a task may lack (description, due date, project, scope id) and is left out for the
// others, as is a value of an unexpected JSON type. Pure functions; any thread.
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
  // The PATCH body of a field edit, keys in the order of the update request; an empty object when the patch
  // is no object.
  static foundation::Json patchBody(const foundation::Json& patch);
};

}  // namespace halvoren
