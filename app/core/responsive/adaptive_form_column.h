// AdaptiveFormColumn: the column of a form in the tablet layout: centred, exactly maxWidth wide (less when
// the area is narrower), full height. Below the tablet layout the child fills the area.
//
//   new AdaptiveFormColumn(form, 480, this);
//
// UI thread only. Owns its child.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class AdaptiveFormColumn : public QWidget {
  Q_OBJECT

 public:
  AdaptiveFormColumn(QWidget* child, int maxWidth = 480, QWidget* parent = nullptr);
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
