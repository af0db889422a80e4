// HalvorenTab: one tab of HalvorenTabBar: its icon, label and count badge in the colour of its state. Built
// only by the tab bar, which owns the items and the selection and marks the selected tab (setChecked), so
// that screen readers hear the tab that became selected.
//
//   auto* tab = new HalvorenTab(bar, index);
//
// UI thread only.
#pragma once

#include "app/core/ui/common/toggle_target.h"

namespace halvoren {

class HalvorenTabBar;
class CountBadge;

class HalvorenTab : public ToggleTarget {
  Q_OBJECT

 public:
  HalvorenTab(HalvorenTabBar* bar, int index);

  // The colour of icon and label: labelTertiary when disabled, accent when selected, textStrong otherwise.
  QColor tone() const;
  bool showsBadge() const;
  CountBadge* badge() const { return badge_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRectF iconBox() const;

  HalvorenTabBar* bar_;
  int index_;
  CountBadge* badge_ = nullptr;
};

}  // namespace halvoren
