// GroupsFilterButton: the 44 px glass button that opens the groups filter sheet, its funnel drawn filled while
// a facet is chosen, with the count badge on its top right corner (2 px outside the circle) from 1 on.
//
//   auto* filter = new GroupsFilterButton(this);
//   filter->setCount(selection.activeCount());
//   filter->setOnTap([this] { openFilterSheet(); });
//
// The widget is 48 px square so that the badge's overhang stays inside it. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class CountBadge;

class GroupsFilterButton : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kButtonSize = 44;
  static constexpr int kOverhang = 2;

  explicit GroupsFilterButton(QWidget* parent = nullptr);

  void setCount(int count);
  int count() const { return count_; }
  CountBadge* badge() const { return badge_; }

  QSize sizeHint() const override { return QSize(kButtonSize + 2 * kOverhang, kButtonSize + 2 * kOverhang); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeBadge();

  int count_ = 0;
  CountBadge* badge_;
};

}  // namespace halvoren
