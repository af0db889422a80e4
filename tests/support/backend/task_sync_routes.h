// TaskSyncRoutes: GET /api/v1/tasks/sync on the local test backend: the pages the client's pull sync reads.
//
//   TaskSyncRoutes sync(store);
//   if (auto reply = sync.route(call)) return *reply;
//
// Without a token the pass is a snapshot of everything the user sees in the workspace: projects they belong
// to with their stages and members, and the workspace's tags, on the first page, then their tasks by id. With
// a token "v<N>" it is a delta: what changed after version N, in version order, with a tombstone for each
// task the user stopped seeing (deleted, or they were taken off it) and removal entries for stages and
// memberships. A token that cannot be read gives a snapshot marked `fullResync`. The last page carries the
// token of the version the pass started at; a change made while a pass pages comes with the next pass. Test
// equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/task_store.h"

namespace halvoren::testing {

class TaskSyncRoutes {
 public:
  explicit TaskSyncRoutes(TaskStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> route(const BackendCall& call);
  // The most tasks a page holds, whatever size the request asks for (500 unless set).
  void setPageCap(qint64 cap) { pageCap_ = cap; }

  // The token of a version, as the pages carry it.
  static QString tokenOf(qint64 version) { return QStringLiteral("v%1").arg(version); }

 private:
  BackendReply sync(const BackendCall& call);

  TaskStore& store_;
  BackendState& state_;
  qint64 pageCap_ = 500;
};

}  // namespace halvoren::testing
