// ListRowElement: one built row of a VirtualListView — what a model keeps for a row it has built (its text
// laid out, its parts placed) and hands the view's questions to. Models that build rows through a row builder
// keep one per row in view and drop it when the row's inputs change.
//
//   class DayPill : public ListRowElement {
//     double measure(double width, const QWidget* view) override { return 24 + 16; }
//     void paint(QPainter& p, const ListRowPaint& row) override { drawPill(p, row.rect, label_); }
//   };
//
// UI thread only.
#pragma once

#include "app/core/ui/list/list_row_model.h"

namespace halvoren {

class ListRowElement {
 public:
  virtual ~ListRowElement() = default;

  virtual double measure(double width, const QWidget* view) = 0;
  virtual void paint(QPainter& painter, const ListRowPaint& row) = 0;
  // The interactive part under `pos` (row coordinates); empty for none.
  virtual QString hitTest(QPointF, double, const QWidget*) { return {}; }
  virtual QString selectableText() const { return {}; }
  virtual int textPositionAt(QPointF pos, double, const QWidget*) {
    return pos.y() < 0 ? 0 : int(selectableText().size());
  }
};

}  // namespace halvoren
