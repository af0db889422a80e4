#include "app/core/ui/list/pull_to_refresh_indicator.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_shadow.h"
#include "app/core/ui/common/spinner.h"

#include "foundation/async/clock.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

namespace {
constexpr double kArcInset = 11;
constexpr double kFullSweep = 300;
// Below the threshold the arc is drawn fainter, so the moment a release would refresh can be seen.
constexpr double kUnarmedOpacity = 0.45;
constexpr foundation::Duration kFrame{16};
}  // namespace

PullToRefreshIndicator::PullToRefreshIndicator(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pull-to-refresh-indicator"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(kSize, kSize);
  setKitRoundedShadow(this, KitShadow{QColor(0, 0, 0, 40), {0, 2}, 8}, kSize / 2.0);
}

void PullToRefreshIndicator::setProgress(double progress) {
  if (progress == progress_) return;
  progress_ = progress;
  update();
}

void PullToRefreshIndicator::setRefreshing(bool refreshing) {
  if (refreshing == refreshing_) return;
  refreshing_ = refreshing;
  syncTicker();
  update();
}

void PullToRefreshIndicator::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  syncTicker();
}

void PullToRefreshIndicator::hideEvent(QHideEvent* event) {
  ticker_.cancel();
  QWidget::hideEvent(event);
}

void PullToRefreshIndicator::syncTicker() {
  if (refreshing_ && isVisible()) {
    if (!ticker_.isActive()) ticker_ = clockOf(this).periodic(kFrame, [this] { update(); });
  } else {
    ticker_.cancel();
  }
}

void PullToRefreshIndicator::paintEvent(QPaintEvent*) {
  const HalvorenColors c = colors(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(c.surfaceElevated);
  p.drawEllipse(rect());
  const QRectF box = QRectF(rect()).adjusted(kArcInset, kArcInset, -kArcInset, -kArcInset);
  if (refreshing_) {
    paintSpinnerArc(p, box, c.accent, kStrokeWidth, clockOf(this).elapsed().count());
    return;
  }
  const double progress = std::clamp(progress_, 0.0, 1.0);
  QColor color = c.accent;
  if (progress < 1) color.setAlphaF(color.alphaF() * kUnarmedOpacity);
  QPen pen(color, kStrokeWidth);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // The arc grows clockwise from the top and turns a little as it is pulled further.
  const double start = 90 - 120 * progress_;
  p.drawArc(box, static_cast<int>(start * 16), static_cast<int>(-kFullSweep * progress * 16));
}

}  // namespace halvoren
