// AllTasksView: the All view of the tasks hub: every task of the workspace the user can see, done ones too,
// filtered by the hub's search query (case-insensitive, in the title). Rows are plain (no actions). An empty
// search result says "Nothing found"; no tasks at all (also while loading) shows the view's empty state.
//
//   auto* all = new AllTasksView(container, this);
//   all->setQuery(u"chairs"_s);
//
// UI thread only.
#pragma once

#include "app/features/tasks/presentation/task_list_page.h"

namespace halvoren {

class AllTasksView : public TaskListPage {
  Q_OBJECT

 public:
  explicit AllTasksView(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  void setQuery(const QString& query);
  // The tasks whose lower-cased title holds the trimmed, lower-cased query; all of them for an empty one.
  static QList<Task> filterByQuery(const QList<Task>& tasks, const QString& query);

 protected:
  void render() override;

 private:
  QList<Task> tasks_;
  QString query_;
  bool built_ = false;
};

}  // namespace halvoren
