// ListRowModel: the rows a VirtualListView shows — a count, a stable text key per row, and per row how tall
// it is at a width, how it paints, what lies under a point and which text it offers to the list's selection.
//
// Rows are painted elements, not widgets: the view asks for the rows in view only and caches heights per key,
// width and rowVersion. A model announces its changes with the signals below, after it changed (as Qt's item
// models do with their "inserted" signals):
//
//   class TaskRows : public ListRowModel {
//     int rowCount() const override { return tasks_.size(); }
//     QString rowKey(int i) const override { return u"task-"_s + QString::number(tasks_[i].id); }
//     std::optional<int> indexOfKey(const QString& key) const override { return indexByKey_.value(key); }
//     double measure(int i, double width, const QWidget* view) const override;
//     void paint(int i, QPainter& p, const ListRowPaint& row) const override;
//   };
//   tasks_.prepend(task); emit rowsInserted(0, 1);
//
// UI thread only. A model outlives the views it is set on, or is removed from them first.
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <utility>

class QPainter;
class QWidget;

namespace halvoren {

// What a row paints into.
struct ListRowPaint {
  QRectF rect;                    // the row's box in the view's viewport
  const QWidget* view = nullptr;  // the view: its theme, fonts and clock
  // The selected part of the row's selectableText, [first, second), when the list's selection covers it.
  std::optional<std::pair<int, int>> selection;
};

// A part of a row that screen readers see as a child of the row: a mark or a button painted on it.
struct ListRowAccessiblePart {
  QString key;             // the part's hit-test name
  QString name;            // in the view's language
  QRectF box;              // row coordinates
  bool pressable = false;  // a press clicks the part (the list's rowClicked with this key)
  bool operator==(const ListRowAccessiblePart&) const = default;
};

class ListRowModel : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  virtual int rowCount() const = 0;
  // Unique within the model and stable while the row stays: anchoring, jumps and the height cache go by it.
  virtual QString rowKey(int index) const = 0;
  virtual std::optional<int> indexOfKey(const QString& key) const = 0;
  // Changes whenever what the row shows may change its height; a cached height of another version is
  // measured again.
  virtual quint64 rowVersion(int index) const;
  // The height assumed for a row that has not been measured yet (rows out of view).
  virtual double estimatedHeight(int index) const;
  // The height of every row, whatever its content and the width, when the model's rows all have one; the
  // view then keeps no height per row and a change of the rows costs no look-up per row.
  virtual std::optional<double> uniformRowHeight() const { return std::nullopt; }
  virtual double measure(int index, double width, const QWidget* view) const = 0;
  virtual void paint(int index, QPainter& painter, const ListRowPaint& row) const = 0;
  // The name of the interactive part under `pos` (row coordinates), empty for the row's background.
  virtual QString hitTest(int index, QPointF pos, double width, const QWidget* view) const;
  // The text the row gives to a selection across rows; empty for rows without text.
  virtual QString selectableText(int index) const;
  // The caret position in selectableText nearest to `pos` (row coordinates).
  virtual int textPositionAt(int index, QPointF pos, double width, const QWidget* view) const;

  // What screen readers see of the rows (the view's accessibility layer asks, virtual_list_accessible.h):
  // the text a row is read as (by default its selectableText), whether it is a heading rather than an item,
  // whether it is picked, its parts, and the row that has the keyboard's focus (empty for none).
  virtual QString accessibleText(int index, double width, const QWidget* view) const;
  virtual bool isAccessibleHeading(int index) const;
  // Whether a row that can be picked (a person among several) is picked; none for a row that cannot.
  virtual std::optional<bool> accessibleChecked(int index) const;
  virtual QList<ListRowAccessiblePart> accessibleParts(int index, double width, const QWidget* view) const;
  virtual QString accessibleFocusKey() const;
  // The texts a row shows, read in order: the blank ones left out, the others joined by commas.
  static QString spokenRow(const QStringList& texts);

 signals:
  void rowsInserted(int first, int count);
  void rowsRemoved(int first, int count);
  // What the rows show changed (heights are measured again).
  void rowsChanged(int first, int count);
  void modelReset();
  // Only the look changed (an animation step): repaint without measuring.
  void repaintRequested();
  // The same for one row, while it is in view (the pane selection tint's fades).
  void rowRepaintRequested(const QString& key);
};

}  // namespace halvoren
