#include "app/core/ui/banners/realtime_health_banner.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/l10n/kit_strings.h"

#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {
constexpr double kRealtimeHealthBannerRadius = 16;
constexpr double kRealtimeHealthBannerPad = 16;
constexpr double kRealtimeHealthBannerIcon = 24;
constexpr double kRealtimeHealthBannerGap = 12;
constexpr double kRealtimeHealthBannerLineGap = 4;
}  // namespace

RealtimeHealthBanner::RealtimeHealthBanner(bool down, QWidget* parent) : QWidget(parent), down_(down) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setAccessibleName(title());
  setAccessibleDescription(body());
  installKitAccessibility();
}

QString RealtimeHealthBanner::title() const { return KitStrings::of(this).kitRealtimeLateTitle(); }

QString RealtimeHealthBanner::body() const {
  if (down_) {
    return KitStrings::of(this).kitRealtimeDownBody();
  }
  return KitStrings::of(this).kitRealtimeLateBody();
}

int RealtimeHealthBanner::heightForWidth(int width) const {
  const double w =
      width - 2 * kRealtimeHealthBannerPad - kRealtimeHealthBannerIcon - kRealtimeHealthBannerGap;
  const double h = textHeight(title(), kitFont(this, TextStyles::headline), w, {.maxLines = 0}) +
                   kRealtimeHealthBannerLineGap +
                   textHeight(body(), kitFont(this, TextStyles::footnote), w, {.maxLines = 0});
  return static_cast<int>(std::ceil(h + 2 * kRealtimeHealthBannerPad));
}

void RealtimeHealthBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  const auto k = kitColors(this);
  const auto shape = roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRealtimeHealthBannerRadius);
  p.fillPath(shape, k.bgPrimary);
  p.setPen(QPen(withOpacity(c.warning, 0.4), 1));
  p.drawPath(shape);
  paintIcon(p,
            QRectF(kRealtimeHealthBannerPad, kRealtimeHealthBannerPad, kRealtimeHealthBannerIcon,
                   kRealtimeHealthBannerIcon),
            down_ ? Icons::wifiSlash : Icons::warning, kRealtimeHealthBannerIcon, c.warning);
  const double x = kRealtimeHealthBannerPad + kRealtimeHealthBannerIcon + kRealtimeHealthBannerGap;
  const double w = width() - x - kRealtimeHealthBannerPad;
  const QFont titleFont = kitFont(this, TextStyles::headline);
  const double titleH = textHeight(title(), titleFont, w, {.maxLines = 0});
  drawText(p, QRectF(x, kRealtimeHealthBannerPad, w, titleH), title(), titleFont, k.labelPrimary,
           {.maxLines = 0});
  drawText(p, QRectF(x, kRealtimeHealthBannerPad + titleH + kRealtimeHealthBannerLineGap, w, height()),
           body(), kitFont(this, TextStyles::footnote), k.labelSecondary, {.maxLines = 0});
}

}  // namespace halvoren
