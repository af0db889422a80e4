// TaskActivityPage: one page of a task's activity entries, newest first as the server sends them, with the
// cursor of the next page.
//
//   auto page = co_await outbox->loadActivity(taskId, cursor);
//   if (page.hasMore) cursor = page.nextCursor;
//
// A value type; the default is the empty page.
#pragma once

#include "halvoren_api/model/tasks_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TaskActivityPage {
  QList<api::TaskActivityResponse> items;
  std::optional<QString> nextCursor;
  bool hasMore = false;

  bool operator==(const TaskActivityPage&) const = default;
};

}  // namespace halvoren
