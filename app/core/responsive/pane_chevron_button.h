// PaneChevronButton: the round chevron on the divider of a two-pane layout that folds the master list away
// (pointing left) or brings it back (pointing right).
//
// Built by AdaptiveTwoPane; its object name is "two-pane-collapse" or "two-pane-expand". A reader reads and
// presses it as a button; Tab passes it by (the divider is no stop between the list and the detail).
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class PaneChevronButton : public TapTarget {
  Q_OBJECT

 public:
  enum class Direction { collapse, expand };
  explicit PaneChevronButton(Direction direction, QWidget* parent = nullptr);
  ~PaneChevronButton() override;

  QSize sizeHint() const override { return QSize(28, 28); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  Direction direction_;
};

}  // namespace halvoren
