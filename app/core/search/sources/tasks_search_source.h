// TasksSearchSource: the cached, not deleted tasks of the active workspace whose title holds the query.
// Without an active workspace it finds nothing.
//
//   TasksSearchSource source(tasksDao, u"7"_s);
//
// UI thread only; keeps the data access object alive.
#pragma once

#include "app/core/search/model/search_source.h"

#include <memory>
#include <optional>

namespace halvoren {

class TasksDao;

class TasksSearchSource final : public SearchSource {
 public:
  TasksSearchSource(std::shared_ptr<TasksDao> dao, std::optional<QString> workspaceId)
      : dao_(std::move(dao)), workspaceId_(std::move(workspaceId)) {}

  SearchScope scope() const override { return SearchScope::tasks; }
  bool isLocal() const override { return true; }
  QCoro::Task<QList<SearchHit>> search(QString query, int limit) override;

 private:
  std::shared_ptr<TasksDao> dao_;
  std::optional<QString> workspaceId_;
};

}  // namespace halvoren
