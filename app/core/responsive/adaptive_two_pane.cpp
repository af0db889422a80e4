#include "app/core/responsive/adaptive_two_pane.h"

#include "app/core/responsive/layout_breakpoints.h"
#include "app/core/responsive/pane_bounds.h"
#include "app/core/responsive/pane_chevron_button.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr int kDivider = 1;
constexpr int kChevronSlot = 28;
constexpr int kExpandLeft = 8;

// Fills the master's area with the kit's bgPrimary.
class MasterBounds : public PaneBounds {
 public:
  using PaneBounds::PaneBounds;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), kitColors(this).bgPrimary);
  }
};

}  // namespace

AdaptiveTwoPane::AdaptiveTwoPane(QWidget* master, QWidget* detail, QWidget* parent)
    : QWidget(parent),
      master_(master),
      detail_(detail),
      masterBounds_(new MasterBounds(master, this)),
      detailBounds_(new PaneBounds(detail, this)),
      collapseButton_(new PaneChevronButton(PaneChevronButton::Direction::collapse, this)),
      expandButton_(new PaneChevronButton(PaneChevronButton::Direction::expand, this)) {
  relayout();
}

void AdaptiveTwoPane::setMasterWidth(int width) {
  masterWidth_ = width;
  relayout();
}

void AdaptiveTwoPane::setCollapsible(bool collapsible) {
  collapsible_ = collapsible;
  relayout();
}

void AdaptiveTwoPane::setCollapsed(bool collapsed) {
  collapsed_ = collapsed;
  relayout();
}

void AdaptiveTwoPane::setOnToggleCollapsed(std::function<void()> onToggle) {
  collapseButton_->setOnTap(onToggle);
  expandButton_->setOnTap(std::move(onToggle));
}

AdaptiveTwoPane::Mode AdaptiveTwoPane::mode() const {
  if (!isTwoPaneLayout(this)) return Mode::masterOnly;
  if (collapsible_ && collapsed_) return Mode::detailOnly;
  return Mode::both;
}

void AdaptiveTwoPane::relayout() {
  const Mode current = mode();
  masterBounds_->setVisible(current != Mode::detailOnly);
  detailBounds_->setVisible(current != Mode::masterOnly);
  expandButton_->setVisible(current == Mode::detailOnly);
  collapseButton_->setVisible(current == Mode::both && collapsible_);
  switch (current) {
    case Mode::masterOnly:
      masterBounds_->setGeometry(rect());
      break;
    case Mode::detailOnly:
      detailBounds_->setGeometry(rect());
      expandButton_->setGeometry(kExpandLeft, (height() - kChevronSlot) / 2, kChevronSlot, kChevronSlot);
      expandButton_->raise();
      break;
    case Mode::both:
      masterBounds_->setGeometry(0, 0, masterWidth_, height());
      detailBounds_->setGeometry(masterWidth_ + kDivider, 0, std::max(0, width() - masterWidth_ - kDivider),
                                 height());
      // Centred on the divider: 346 px from the left with a 360 px master.
      collapseButton_->setGeometry(masterWidth_ - kChevronSlot / 2, (height() - kChevronSlot) / 2,
                                   kChevronSlot, kChevronSlot);
      collapseButton_->raise();
      break;
  }
  update();
}

void AdaptiveTwoPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

bool AdaptiveTwoPane::event(QEvent* event) {
  if (isRelayoutEvent(event)) relayout();
  return QWidget::event(event);
}

void AdaptiveTwoPane::paintEvent(QPaintEvent*) {
  if (mode() != Mode::both) return;
  QPainter p(this);
  p.fillRect(QRect(masterWidth_, 0, kDivider, height()), kitColors(this).separator);
}

}  // namespace halvoren
