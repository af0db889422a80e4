// SliverSegmentedBarDelegate and SliverSegmentedBarHeader: a segmented bar pinned at the top of a scrolling
// screen: 60 high, the page colour behind it, the bar (a strip) 8 below its top and 8 above its bottom.
//
// The delegate is the header's configuration; the screen hands the header a new one on every change and the
// header rebuilds its bar only when shouldRebuild says so (a new callback alone is just swapped in, a new
// selection is set on the bar it has, so the keyboard stays on the tab that was pressed).
//
// In a column that scrolls, the header keeps its place in the column through a slot of its height, rides
// over that slot while it is in view, and stands at the top of the scroll area's viewport (under the screen's
// top bar) once the slot has scrolled above it, until the end of the column that holds it pushes it up. It
// stays a child of the column, so the keyboard reaches it where the slot is.
//
//   auto* header = new SliverSegmentedBarHeader(column);
//   header->setDelegate({segments_, selected_, [this](int i) { select(i); }});
//   columnLayout->addWidget(header->pinnedSlot());         // in the scrolling column: pinned when scrolled
//
// Keys: the bar is the delegate's key when given; the header "sliver-segmented-bar", its slot
// "sliver-segmented-bar-slot". UI thread only.
#pragma once

#include "app/core/ui/inputs/halvoren_segmented_bar.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class QScrollArea;

namespace halvoren {

struct SliverSegmentedBarDelegate {
  QList<HalvorenSegment> segments;
  int selectedIndex = 0;
  std::function<void(int)> onChanged;
  // A strip that scrolls sideways; equal-width tabs without it.
  bool scrollable = true;
  QString key;

  static constexpr double kExtent = 60;

  double minExtent() const { return kExtent; }
  double maxExtent() const { return kExtent; }
  // Whether a header built from `old` must be built again for this one.
  bool shouldRebuild(const SliverSegmentedBarDelegate& old) const;
};

class SliverSegmentedBarHeader : public QWidget {
  Q_OBJECT

 public:
  explicit SliverSegmentedBarHeader(QWidget* parent = nullptr);

  void setDelegate(SliverSegmentedBarDelegate delegate);
  HalvorenSegmentedBar* bar() const { return bar_; }
  // How many times the bar was built (tests).
  int buildCount() const { return builds_; }
  // The header's place in its parent's layout, made on the first call: from then on the header follows it
  // and pins under the top of the scroll area it scrolls in. `overhang`: how far the header reaches past
  // the slot on each side (a column's margins).
  QWidget* pinnedSlot(int overhang = 0);
  // Whether it stands at the viewport's top rather than over its slot.
  bool isPinned() const { return pinned_; }

  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void findScrollArea();
  void follow();

  std::optional<SliverSegmentedBarDelegate> delegate_;
  HalvorenSegmentedBar* bar_ = nullptr;
  int builds_ = 0;
  QWidget* slot_ = nullptr;
  int overhang_ = 0;
  QPointer<QScrollArea> scroll_;
  bool pinned_ = false;
};

}  // namespace halvoren
