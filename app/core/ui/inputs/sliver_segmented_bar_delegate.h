// SliverSegmentedBarDelegate and SliverSegmentedBarHeader: a segmented bar pinned at the top of a scrolling
// screen: 60 high, the page colour behind it, the bar (a strip) 8 below its top and 8 above its bottom.
//
// The delegate is the header's configuration; the screen hands the header a new one on every change and the
// header rebuilds its bar only when shouldRebuild says so (a new callback alone is just swapped in).
//
//   auto* header = new SliverSegmentedBarHeader(this);
//   header->setDelegate({segments_, selected_, [this](int i) { select(i); }});
//   layout->addWidget(header);                            // above the scroll area: it stays pinned
//
// UI thread only.
#pragma once

#include "app/core/ui/inputs/halvoren_segmented_bar.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

struct SliverSegmentedBarDelegate {
  QList<HalvorenSegment> segments;
  int selectedIndex = 0;
  std::function<void(int)> onChanged;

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

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::optional<SliverSegmentedBarDelegate> delegate_;
  HalvorenSegmentedBar* bar_ = nullptr;
  int builds_ = 0;
};

}  // namespace halvoren
