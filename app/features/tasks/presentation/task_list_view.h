// TaskListView: a long task list on the kit's VirtualListView, with what the desktop has instead of swipes.
// A click opens the task (its row's failed mark opens the failed-change sheet instead); a right click opens
// the row's menu (the kit's action menu) at the pointer, the context-menu key or Shift+F10 under the focus
// row; keyboard: the kit's row keyboard (ListKeyFocus) moves the focus row over the tasks, Enter opens it,
// Ctrl+Enter runs the start-edge action ("Done"), Ctrl+Shift+Enter the end-edge one (Tomorrow or
// Reschedule). A folding section header toggles on click.
//
//   auto* list = new TaskListView(this);
//   list->setObjectName(u"all-tasks-list"_s);
//   list->setItems(items, now);
//   connect(list, &TaskListView::taskOpened, this, &MyView::open);
//   connect(list, &TaskListView::actionRequested, this, &MyView::run);
//
// Rows without swipe actions (TaskRowData::trailing empty) offer no menu and no shortcut. UI thread only.
#pragma once

#include "app/features/tasks/presentation/task_list_item.h"

#include "app/core/ui/menus/action_menu_item.h"

#include "foundation/time/date_time.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class ListKeyFocus;
struct ActionMenuAnchor;
class TaskListRows;
class VirtualListView;

class TaskListView : public QWidget {
  Q_OBJECT

 public:
  explicit TaskListView(QWidget* parent = nullptr);
  ~TaskListView() override;

  void setItems(QList<TaskListItem> items, foundation::DateTime now);
  const QList<TaskListItem>& items() const;
  VirtualListView* listView() const { return list_; }
  TaskListRows* rows() const { return rows_; }
  // The actions of `key`'s row menu as it would open ("task-row-menu-done", …); none for a plain row.
  ActionMenuItems rowMenuItems(const QString& key);

 signals:
  void taskOpened(const Task& task);
  void failedMarkerClicked(const Task& task);
  void sectionToggled(const QString& sectionId);
  void actionRequested(const Task& task, TaskRowAction action);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onRowClicked(const QString& key, const QString& part);
  void openMenu(const QString& key, const ActionMenuAnchor& at);
  const TaskRowData* rowOf(const QString& key) const;

  TaskListRows* rows_ = nullptr;
  VirtualListView* list_ = nullptr;
  ListKeyFocus* keys_ = nullptr;
};

}  // namespace halvoren
