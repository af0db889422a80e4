#include "app/core/ui/inputs/sliver_segmented_bar_delegate.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tab_chain_place.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace halvoren {

namespace {
constexpr int kBarInset = 8;
}  // namespace

bool SliverSegmentedBarDelegate::shouldRebuild(const SliverSegmentedBarDelegate& old) const {
  // Segments compare by value; callbacks cannot be compared, so the header swaps a new one in without a
  // rebuild, and a new selection is set on the bar it has.
  return segments != old.segments || scrollable != old.scrollable || key != old.key;
}

SliverSegmentedBarHeader::SliverSegmentedBarHeader(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sliver-segmented-bar"));
  setFixedHeight(static_cast<int>(SliverSegmentedBarDelegate::kExtent));
}

void SliverSegmentedBarHeader::setDelegate(SliverSegmentedBarDelegate delegate) {
  const bool rebuild = !delegate_ || !bar_ || delegate.shouldRebuild(*delegate_);
  delegate_ = std::move(delegate);
  if (!rebuild) {
    bar_->setSelectedIndex(delegate_->selectedIndex);
    return;
  }
  // The bar calls through the header so that a swapped callback takes effect at once.
  auto forward = [this](int index) {
    if (delegate_ && delegate_->onChanged) delegate_->onChanged(index);
  };
  delete bar_;
  bar_ = new HalvorenSegmentedBar(delegate_->segments, delegate_->selectedIndex, forward, this);
  bar_->setScrollable(delegate_->scrollable);
  if (!delegate_->key.isEmpty()) bar_->setObjectName(delegate_->key);
  ++builds_;
  bar_->setGeometry(0, kBarInset, width(), height() - 2 * kBarInset);
  bar_->show();
}

QWidget* SliverSegmentedBarHeader::pinnedSlot(int overhang) {
  if (slot_) return slot_;
  overhang_ = overhang;
  slot_ = new QWidget(parentWidget());
  slot_->setObjectName(QStringLiteral("sliver-segmented-bar-slot"));
  slot_->setFixedHeight(height());
  slot_->setFocusPolicy(Qt::NoFocus);
  slot_->installEventFilter(this);
  // Before the header among the children, where its layout puts it; the header stands in for it in the
  // Tab chain even while raised above the rest of the column.
  slot_->stackUnder(this);
  standInTabChainPlace(this, slot_);
  if (parentWidget()) parentWidget()->installEventFilter(this);
  return slot_;
}

bool SliverSegmentedBarHeader::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
      if (watched == slot_ && (event->type() == QEvent::Show || event->type() == QEvent::ParentChange))
        findScrollArea();
      follow();
      break;
    default:
      break;
  }
  return false;
}

void SliverSegmentedBarHeader::findScrollArea() {
  QScrollArea* found = nullptr;
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(w)) {
      found = area;
      break;
    }
  }
  if (found == scroll_) return;
  if (scroll_) disconnect(scroll_->verticalScrollBar(), nullptr, this, nullptr);
  scroll_ = found;
  if (scroll_) {
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { follow(); });
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { follow(); });
  }
}

void SliverSegmentedBarHeader::follow() {
  if (!slot_ || !parentWidget() || slot_->parentWidget() != parentWidget()) return;
  setVisible(!slot_->isHidden());
  const QRect place = slot_->geometry();
  int top = place.top();
  if (scroll_ && scroll_->viewport()->isAncestorOf(parentWidget())) {
    const int viewportTop = parentWidget()->mapFrom(scroll_->viewport(), QPoint(0, 0)).y();
    // Not past the end of the column that holds it: the rest of the page pushes it up and away.
    top = std::max(place.top(), std::min(viewportTop, parentWidget()->height() - height()));
  }
  pinned_ = top != place.top();
  setGeometry(place.left() - overhang_, top, place.width() + 2 * overhang_, height());
  // Over what scrolls under it, not under it.
  if (pinned_) raise();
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
