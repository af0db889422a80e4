// TaskListRows: the rows of a task list for VirtualListView, painted without a widget per row. A task row
// draws the status icon (red when overdue), the title on up to two lines, the meta line (due label, project
// or scope, "helping", the confidential and serving-rotation marks) and at its end the failed or the pending
// mark; a section row draws its label, with a caret when it folds. Each mark has a key (the part its hit
// test names) and an accessible name (markersOf; the list's accessibility layer gives them to screen readers).
//
//   TaskListRows rows;
//   rows.setItems(items, now);                  // now: the task clock's time
//   list->setModel(&rows);
//   connect(list, &VirtualListView::rowClicked, …);   // part "task-op-failed-marker", "section", …
//
// Texts and colours come from the view's language and theme at paint time. UI thread only.
#pragma once

#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/pane_selection_tint.h"
#include "app/features/tasks/presentation/task_list_item.h"

#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>

namespace halvoren {

class TaskListRows : public ListRowModel {
  Q_OBJECT

 public:
  using ListRowModel::ListRowModel;

  // The keys of the marks a task row paints; each is also the part its hit test names.
  inline static const QString failedMarkerPart = QStringLiteral("task-op-failed-marker");
  inline static const QString pendingMarkerPart = QStringLiteral("task-op-pending-marker");
  inline static const QString overdueMarkerPart = QStringLiteral("task-overdue-marker");
  inline static const QString confidentialMarkerPart = QStringLiteral("task-confidential-marker");
  inline static const QString dutyMarkerPart = QStringLiteral("task-duty-marker");
  inline static const QString sectionPart = QStringLiteral("section");

  // A mark of a task row as a screen reader and a hit test know it (pressable: the failed mark opens the
  // failed-change sheet).
  using Marker = ListRowAccessiblePart;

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
  // The marks row `index` paints, start to end; none for a section.
  QList<Marker> markersOf(int index, double width, const QWidget* view) const;
  // What a screen reader says for row `index`: the title, the meta line's texts and the marks' names.
  QString accessibleText(int index, double width, const QWidget* view) const override;
  bool isAccessibleHeading(int index) const override { return items_[index].header.has_value(); }
  QList<ListRowAccessiblePart> accessibleParts(int index, double width, const QWidget* view) const override {
    return markersOf(index, width, view);
  }
  QString accessibleFocusKey() const override { return focusKey_; }

 private:
  QList<TaskListItem> items_;
  QHash<QString, int> indexByKey_;
  QList<quint64> versions_;
  quint64 nextVersion_ = 1;
  foundation::DateTime now_;
  QString focusKey_;
  // Follows the row whose task the detail pane shows (TaskRowData::selected).
  PaneSelectionTint tint_{[this](const QString& key) { emit rowRepaintRequested(key); }};
};

}  // namespace halvoren
