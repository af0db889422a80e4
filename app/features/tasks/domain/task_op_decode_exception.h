// TaskOpDecodeException: a queued payload that does not rebuild into a task operation: an unknown or missing
// "op" (kind format, "Unknown task op: archive"), or a key holding the wrong JSON type (kind type).
//
//   try { op = TaskOp::fromJson(json); } catch (const TaskOpDecodeException&) { /* drop the row */ }
//
// Never shown to a user: the drain drops such a row. A value type.
#pragma once

#include "foundation/async/error.h"

namespace halvoren {

class TaskOpDecodeException : public Error {
 public:
  enum class Kind { format, type };
  TaskOpDecodeException(Kind kind, QString message) : Error(std::move(message)), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace halvoren
