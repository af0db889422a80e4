// The payload a task created on this device carries until the server's version replaces it: a JSON object of
// the server's task record shape, so that every payload reader treats it like a server task.
//
//   row.payload = taskPseudoPayload(creation, currentUserId, stampMs);
//
// Creation and update time are the enqueue stamp (UTC); the participants list names the co-executors, then
// the observers (creator and assignee are not listed). Pure; any thread.
#pragma once

#include "app/features/tasks/data/task_creation.h"

#include <QtCore/QString>

namespace halvoren {

QString taskPseudoPayload(const TaskCreation& creation, qint64 currentUserId, qint64 stampMs);

}  // namespace halvoren
