// TaskCreation: the values of a task created on this device, as the screens hand them to the queue.
//
//   processor->enqueueCreate(u"7"_s, TaskCreation{.title = u"Chairs"_s, .assigneeId = 9});
//
// A value type.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TaskCreation {
  QString title;
  std::optional<qint64> assigneeId;  // none: the signed-in user
  std::optional<QString> description;
  std::optional<foundation::DateTime> dueAt;
  std::optional<QString> priority;   // "NORMAL" locally when none
  std::optional<QString> scopeType;  // "NONE" locally when none
  std::optional<qint64> scopeId;
  std::optional<qint64> projectId;
  std::optional<qint64> parentTaskId;
  std::optional<QString> parentLocalKey;
  bool isConfidential = false;
  bool needsAcceptance = false;
  QList<qint64> coExecutorIds;
  QList<qint64> observerIds;
};

}  // namespace halvoren
