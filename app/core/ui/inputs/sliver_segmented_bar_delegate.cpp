#include "app/core/ui/inputs/sliver_segmented_bar_delegate.h"

#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr int kBarInset = 8;
}  // namespace

bool SliverSegmentedBarDelegate::shouldRebuild(const SliverSegmentedBarDelegate& old) const {
  // Segments compare by value; callbacks cannot be compared, so the header swaps a new one in without a
  // rebuild.
  return segments != old.segments || selectedIndex != old.selectedIndex;
}

SliverSegmentedBarHeader::SliverSegmentedBarHeader(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sliver-segmented-bar"));
  setFixedHeight(static_cast<int>(SliverSegmentedBarDelegate::kExtent));
}

void SliverSegmentedBarHeader::setDelegate(SliverSegmentedBarDelegate delegate) {
  const bool rebuild = !delegate_ || !bar_ || delegate.shouldRebuild(*delegate_);
  delegate_ = std::move(delegate);
  // The bar calls through the header so that a swapped callback takes effect at once.
  auto forward = [this](int index) {
    if (delegate_ && delegate_->onChanged) delegate_->onChanged(index);
  };
  if (!rebuild) return;
  delete bar_;
  bar_ = new HalvorenSegmentedBar(delegate_->segments, delegate_->selectedIndex, forward, this);
  bar_->setScrollable(true);
  ++builds_;
  bar_->setGeometry(0, kBarInset, width(), height() - 2 * kBarInset);
  bar_->show();
}

QSize SliverSegmentedBarHeader::sizeHint() const {
  return QSize(bar_ ? bar_->sizeHint().width() : 375, static_cast<int>(SliverSegmentedBarDelegate::kExtent));
}

void SliverSegmentedBarHeader::resizeEvent(QResizeEvent*) {
  if (bar_) bar_->setGeometry(0, kBarInset, width(), height() - 2 * kBarInset);
}

void SliverSegmentedBarHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
