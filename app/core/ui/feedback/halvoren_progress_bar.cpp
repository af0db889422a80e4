#include "app/core/ui/feedback/halvoren_progress_bar.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/screen_name.h"
#include "app/core/ui/common/shown_label_texts.h"
#include "foundation/async/clock.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {
constexpr double kHeight = 5;
constexpr qint64 kRunMs = 1800;
constexpr foundation::Duration kFrame{16};
}  // namespace

HalvorenProgressBar::HalvorenProgressBar(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(static_cast<int>(kHeight));
  installKitAccessibility();
}

void HalvorenProgressBar::setValue(std::optional<double> value) {
  if (value) value = std::isnan(*value) ? 0.0 : std::clamp(*value, 0.0, 1.0);
  value_ = value;
  updateTicker();
  update();
  notifyAccessibleState(this);
}

QString HalvorenProgressBar::accessibleText() const {
  const QString beside = topShownText(parentWidget());
  return beside.isEmpty() ? enclosingScreenName(this) : beside;
}

std::optional<AccessibleRange> HalvorenProgressBar::accessibleValue() const {
  if (!value_) return std::nullopt;
  return AccessibleRange{.value = *value_, .minimum = 0, .maximum = 1};
}

void HalvorenProgressBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateTicker();
}

void HalvorenProgressBar::hideEvent(QHideEvent* event) {
  ticker_.cancel();
  QWidget::hideEvent(event);
}

void HalvorenProgressBar::updateTicker() {
  if (value_ || !isVisible()) {
    ticker_.cancel();
  } else if (!ticker_.isActive()) {
    ticker_ = clockOf(this).periodic(kFrame, [this] { update(); });
  }
}

void HalvorenProgressBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF track(0, (height() - kHeight) / 2, width(), kHeight);
  p.setClipPath(pillPath(track));
  p.fillPath(pillPath(track), kitColors(this).fillQuaternary);
  const QColor bar = colors(this).accent;
  if (value_) {
    if (*value_ > 0)
      p.fillPath(pillPath(QRectF(track.left(), track.top(), track.width() * *value_, kHeight)), bar);
    return;
  }
  // Running bar: a segment a third of the width that travels across the track.
  const double phase = static_cast<double>(clockOf(this).elapsed().count() % kRunMs) / kRunMs;
  const double segment = track.width() / 3;
  const double left = -segment + phase * (track.width() + segment);
  p.fillPath(pillPath(QRectF(left, track.top(), segment, kHeight)), bar);
}

}  // namespace halvoren
