#include "app/core/ui/banners/retrying_banner.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "foundation/async/clock.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr qint64 kTurnMs = 1100;
constexpr double kRetryingBannerRadius = 16;
constexpr double kRetryingBannerPad = 16;
constexpr double kRetryingBannerIcon = 20;
constexpr double kRetryingBannerGap = 12;
constexpr foundation::Duration kFrame{16};
}  // namespace

RetryingBanner::RetryingBanner(QString message, QWidget* parent)
    : QWidget(parent), message_(std::move(message)) {
  setAccessibleName(message_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(56);
}

void RetryingBanner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  spin_ = clockOf(this).periodic(kFrame, [this] { update(); });
}

void RetryingBanner::hideEvent(QHideEvent* event) {
  spin_.cancel();
  QWidget::hideEvent(event);
}

void RetryingBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  p.fillPath(roundedRect(rect(), kRetryingBannerRadius), c.infoSurface);
  const QRectF icon(kRetryingBannerPad, (height() - kRetryingBannerIcon) / 2, kRetryingBannerIcon,
                    kRetryingBannerIcon);
  const double turn = static_cast<double>(clockOf(this).elapsed().count() % kTurnMs) / kTurnMs;
  p.save();
  p.translate(icon.center());
  p.rotate(turn * 360);
  p.translate(-icon.center());
  paintIcon(p, icon, Icons::arrowsClockwise, kRetryingBannerIcon, c.info);
  p.restore();
  const double x = icon.right() + kRetryingBannerGap;
  drawText(p, QRectF(x, 0, width() - x - kRetryingBannerPad, height()), message_,
           kitFont(this, TextStyles::footnote), c.info,
           {.maxLines = 2, .alignment = Qt::AlignLeft | Qt::AlignVCenter});
}

}  // namespace halvoren
