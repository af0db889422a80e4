// ArrowKeyRow: the keyboard of a row of kit controls that reads as one group (a bar of tabs, a choice of
// views, a row of chips): Left and Right (Up and Down for a column) move the focus to the previous and next
// control that takes a press, wrapping round, Home and End to the first and last. Return and Space stay the
// control's own (TapTarget). The group is one Tab stop: the control the arrows last moved to (at first the
// one given to setTabStop, else the first), so that Tab goes past the group in one step.
//
//   auto* bar = new QWidget(this);
//   for (…) new MyTab(bar);                  // TapTarget children, placed left to right
//   auto* keys = new ArrowKeyRow(bar);
//   keys->setTabStop(chosenTab);
//
// The controls are the group's TapTarget descendants that are shown and enabled, in the order they stand on
// the screen, so controls added or moved later are walked where they are. UI thread only; a child of the
// group, it ends with it.
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

class QWidget;

namespace halvoren {

class TapTarget;

class ArrowKeyRow : public QObject {
  Q_OBJECT

 public:
  explicit ArrowKeyRow(QWidget* group, Qt::Orientation orientation = Qt::Horizontal);

  // The controls the keys walk, in screen order.
  QList<TapTarget*> controls() const;
  // The control that Tab stops at; the others of the group are reached with the arrows.
  void setTabStop(TapTarget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* group_;
  Qt::Orientation orientation_;
};

}  // namespace halvoren
