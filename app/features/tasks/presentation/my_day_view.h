// MyDayView: the Day view of the tasks hub: the user's open tasks that are overdue or due today, under a
// header with today's date and the counts ("5 tasks · 2 overdue"), in the sections "Overdue" and "Today";
// each row's end-edge action moves the task to tomorrow; "Task for today" under the list opens the quick
// create sheet. Without such tasks (also while the list loads) it shows "You're all done for today!" with
// the same action.
//
//   auto* day = new MyDayView(container, this);
//
// UI thread only.
#pragma once

#include "app/features/tasks/domain/my_day_data.h"
#include "app/features/tasks/presentation/task_list_page.h"

namespace halvoren {

class KitLabel;
class PrimaryButton;

class MyDayView : public TaskListPage {
  Q_OBJECT

 public:
  explicit MyDayView(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  // "Tuesday, 5 March" in the language's words, first letter upper case.
  static QString dayTitle(const foundation::DateTime& now, const QString& localeName);

 protected:
  void render() override;

 private:
  MyDayData day_;
  QWidget* header_ = nullptr;
  KitLabel* title_ = nullptr;
  KitLabel* summary_ = nullptr;
  PrimaryButton* create_ = nullptr;
};

}  // namespace halvoren
