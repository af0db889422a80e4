// TasksSyncPage: one page of the task pull sync as the adapter returns it: the page's entries and its paging
// record (cursor, more pages, sync token, full resync).
//
//   TasksSyncPage page = co_await api->syncPage(cursor, token);
//   if (page.pagination.hasMore) cursor = page.pagination.cursor;
//
// A value type.
#pragma once

#include "halvoren_api/model/task_sync_models.h"

namespace halvoren {

struct TasksSyncPage {
  api::TaskSyncPageResponse page;
  api::TaskSyncPagination pagination;

  bool operator==(const TasksSyncPage&) const = default;
};

}  // namespace halvoren
