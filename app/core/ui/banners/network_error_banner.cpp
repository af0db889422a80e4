#include "app/core/ui/banners/network_error_banner.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr double kNetworkErrorBannerRadius = 16;
constexpr double kNetworkErrorBannerPad = 16;
constexpr double kIcon = 24;
constexpr double kNetworkErrorBannerGap = 12;
}  // namespace

NetworkErrorBanner::NetworkErrorBanner(QString message, QString retryLabel, QWidget* parent)
    : QWidget(parent), message_(std::move(message)), retry_(new KitTextButton(this)) {
  setAccessibleName(message_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(88);
  retry_->setObjectName(QStringLiteral("network-error-retry"));
  retry_->setText(retryLabel);
  retry_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).error; });
  retry_->setMetrics(8, 36, 8);
  retry_->hide();
}

void NetworkErrorBanner::setOnRetry(std::function<void()> onRetry) {
  retry_->setVisible(static_cast<bool>(onRetry));
  retry_->setOnTap(std::move(onRetry));
  update();
}

void NetworkErrorBanner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QSize hint = retry_->sizeHint();
  retry_->setGeometry(static_cast<int>(width() - kNetworkErrorBannerPad + 8 - hint.width()),
                      (height() - hint.height()) / 2, hint.width(), hint.height());
}

void NetworkErrorBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  p.fillPath(roundedRect(rect(), kNetworkErrorBannerRadius), c.errorSurface);
  paintIcon(p, QRectF(kNetworkErrorBannerPad, (height() - kIcon) / 2, kIcon, kIcon), Icons::wifiSlash, kIcon,
            c.error);
  const double x = kNetworkErrorBannerPad + kIcon + kNetworkErrorBannerGap;
  const double right = retry_->isVisibleTo(this) ? retry_->geometry().left() - kNetworkErrorBannerGap / 2
                                                 : width() - kNetworkErrorBannerPad;
  drawText(p, QRectF(x, 0, right - x, height()), message_, kitFont(this, TextStyles::footnote), c.error,
           {.maxLines = 3, .alignment = Qt::AlignLeft | Qt::AlignVCenter});
}

}  // namespace halvoren
