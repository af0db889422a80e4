// TaskListAccessible: what screen readers see of a task list, whose rows are painted and have no widgets:
// the list's viewport is a list whose children are the rows in view (each read as its title, meta line and
// marks), and each row's children are its marks ("Waiting to send", "Overdue", "Change not applied", …),
// named in the view's language; the failed mark is a button whose press opens the failed-change sheet.
//
//   installTaskListAccessibility();   // once; TaskListView calls it
//   QAccessibleInterface* list = QAccessible::queryAccessibleInterface(taskList->listView()->viewport());
//
// The interfaces of rows and marks are kept while their row stays in the model and are dropped when it goes;
// they ask the list for everything, so they never show stale text. UI thread only.
#pragma once

namespace halvoren {

void installTaskListAccessibility();

}  // namespace halvoren
