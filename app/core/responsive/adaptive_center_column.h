// AdaptiveCenterColumn: centred content in the tablet layout (a module's page, a form), maxWidth wide (less
// when the area is narrower) and full height. Below the tablet layout the child fills the area.
//
//   new AdaptiveCenterColumn(content, 880, this);
//
// UI thread only. Owns its child.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class AdaptiveCenterColumn : public QWidget {
  Q_OBJECT

 public:
  AdaptiveCenterColumn(QWidget* child, int maxWidth = 600, QWidget* parent = nullptr);
  QWidget* child() const { return child_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void layoutChild();
  QWidget* child_;
  int maxWidth_;
};

}  // namespace halvoren
