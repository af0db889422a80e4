// WheelColumn: one turning column of a wheel picker: a list of labels with the current one in the middle
// band, its neighbours fading above and below. The mouse wheel, a vertical drag and the arrow keys turn it
// one row at a time; a drag settles on the nearest row when released.
//
//   auto* hours = new WheelColumn(this);
//   hours->setItems({u"00"_s, u"01"_s, …});
//   hours->setCurrentIndex(9);
//   hours->setOnChanged([this](int index) { hourChanged(index); });
//
// UI thread only. setCurrentIndex does not call onChanged; only a user's turn does.
#pragma once

#include "app/core/ui/common/accessible_control.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class WheelColumn : public QWidget, public AccessibleControl {
  Q_OBJECT

 public:
  static constexpr double kRowHeight = 36;

  explicit WheelColumn(QWidget* parent = nullptr);

  void setItems(QStringList items);
  const QStringList& items() const { return items_; }
  void setCurrentIndex(int index);
  int currentIndex() const { return current_; }
  void setOnChanged(std::function<void(int)> onChanged) { onChanged_ = std::move(onChanged); }
  // Horizontal alignment of the labels (a date's day column hugs its month column).
  void setAlignment(Qt::Alignment alignment);

  // Turns the wheel by `rows` (negative: up) as a user would, calling onChanged when the row changes.
  void turnBy(int rows);

  QSize sizeHint() const override;

  // A spin box to screen readers: named by its accessible name (what the wheel sets: "Day"), else its current
  // label; its value reads as the label shown ("2", "January", "2027"), and a column of whole numbers also
  // gives that number, between its first and last label, a column of names the place of its row (January 1).
  QAccessible::Role accessibleRole() const override { return QAccessible::SpinBox; }
  QString accessibleText() const override;
  QString accessibleValueText() const override { return accessibleText(); }
  std::optional<AccessibleRange> accessibleValue() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void tellTurned();
  void select(int index);

  QStringList items_;
  int current_ = 0;
  // The label a screen reader was last told, or would read now: a wheel set again to the label it shows (the
  // picker sets every wheel after a turn of one, the years anew) tells nothing.
  QString toldLabel_;
  Qt::Alignment alignment_ = Qt::AlignHCenter;
  std::function<void(int)> onChanged_;
  // A drag in progress: where it started, the index it started on, and the offset since in pixels.
  bool dragging_ = false;
  double dragStartY_ = 0;
  int dragStartIndex_ = 0;
  double dragOffset_ = 0;
  int wheelRemainder_ = 0;
};

}  // namespace halvoren
