// TaskListRows: the rows of a task list for VirtualListView, painted without a widget per row. A task row
// draws the status icon (red when overdue), the title on up to two lines, the meta line (due label, project
// or scope, "helping", the confidential and serving-rotation marks) and at its end the failed or the pending
// mark; a section row draws its label, with a caret when it folds.
//
//   TaskListRows rows;
//   rows.setItems(items, now);                  // now: the task clock's time
//   list->setModel(&rows);
//   connect(list, &VirtualListView::rowClicked, …);   // part "failed-marker", "section" or "" (the row)
//
// Texts and colours come from the view's language and theme at paint time. UI thread only.
#pragma once

#include "app/core/ui/list/list_row_model.h"
#include "app/features/tasks/presentation/task_list_item.h"

#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>

namespace halvoren {

class TaskListRows : public ListRowModel {
  Q_OBJECT

 public:
  using ListRowModel::ListRowModel;

  inline static const QString failedMarkerPart = QStringLiteral("failed-marker");
  inline static const QString sectionPart = QStringLiteral("section");

  void setItems(QList<TaskListItem> items, foundation::DateTime now);
  const QList<TaskListItem>& items() const { return items_; }
  const TaskListItem* itemOfKey(const QString& key) const;
  // The row painted with the keyboard focus tint; empty for none.
  void setFocusKey(const QString& key);
  const QString& focusKey() const { return focusKey_; }

  int rowCount() const override { return int(items_.size()); }
  QString rowKey(int index) const override { return items_[index].key(); }
  std::optional<int> indexOfKey(const QString& key) const override;
  quint64 rowVersion(int index) const override;
  double estimatedHeight(int index) const override;
  double measure(int index, double width, const QWidget* view) const override;
  void paint(int index, QPainter& painter, const ListRowPaint& row) const override;
  QString hitTest(int index, QPointF pos, double width, const QWidget* view) const override;

  // The meta line's text parts of a row (due label, scope, "helping"), as painted; for tests and the
  // accessibility text.
  QStringList metaTexts(const TaskRowData& row, const QWidget* view) const;

 private:
  QList<TaskListItem> items_;
  QHash<QString, int> indexByKey_;
  QList<quint64> versions_;
  quint64 nextVersion_ = 1;
  foundation::DateTime now_;
  QString focusKey_;
};

}  // namespace halvoren
