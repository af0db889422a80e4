// DueBucketsView: the Due view of the tasks hub: the user's open tasks grouped by when they are due
// (Overdue, Today, Tomorrow, This week, Later, No due date), each group under a header "Label (count)" that
// folds it on click. Rows reschedule from their end edge. The folded groups live as long as the view.
//
//   auto* due = new DueBucketsView(container, this);
//
// UI thread only.
#pragma once

#include "app/features/tasks/domain/due_buckets.h"
#include "app/features/tasks/presentation/task_list_page.h"

#include <QtCore/QSet>

namespace halvoren {

class DueBucketsView : public TaskListPage {
  Q_OBJECT

 public:
  explicit DueBucketsView(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  void toggleBucket(DueBucket bucket);

 protected:
  void render() override;

 private:
  DueBuckets buckets_;
  QSet<int> collapsed_;
  bool built_ = false;
};

}  // namespace halvoren
