#include "app/splash/auth_layout/auth_brand_hero.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/l10n/splash_strings.h"
#include "app/splash/brand_font.h"

#include <QtCore/QEvent>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>
#include <numbers>

namespace halvoren {

namespace {

constexpr double kPadding = 28;
constexpr double kTitleGap = 12;
constexpr TextStyle kMottoStyle{15, QFont::Normal, 3.0};
constexpr double kCentreDot = 0.2;
constexpr double kRingDot = 0.095;
constexpr double kRingRadius = 0.78;

}  // namespace

struct AuthBrandHero::Metrics {
  double mark;
  double markGap;
  TextStyle title;
};

AuthBrandHero::AuthBrandHero(bool compact, QWidget* parent) : QWidget(parent), compact_(compact) {
  setObjectName(QStringLiteral("auth-brand-hero"));
  setAttribute(Qt::WA_TranslucentBackground);
}

void AuthBrandHero::setCompact(bool compact) {
  if (compact_ == compact) return;
  compact_ = compact;
  updateGeometry();
  update();
}

AuthBrandHero::Metrics AuthBrandHero::metrics() const {
  if (compact_) return {64, 16, TextStyle{26, QFont::DemiBold, 0.5}};
  return {88, 24, TextStyle{32, QFont::DemiBold, 0.5}};
}

int AuthBrandHero::markSide() const { return static_cast<int>(metrics().mark); }

std::array<AuthBrandHero::Dot, 9> AuthBrandHero::orbitalDots(const QRectF& box) {
  const double r = std::min(box.width(), box.height()) / 2;
  const QPointF c = box.center();
  std::array<Dot, 9> dots;
  dots[0] = {c, kCentreDot * r};
  for (int i = 0; i < 8; ++i) {
    const double angle = i * std::numbers::pi / 4 - std::numbers::pi / 2;
    dots[i + 1] = {
        QPointF(c.x() + std::cos(angle) * kRingRadius * r, c.y() + std::sin(angle) * kRingRadius * r),
        kRingDot * r};
  }
  return dots;
}

void AuthBrandHero::paintOrbitalMark(QPainter& painter, const QRectF& box, const QColor& centre,
                                     const QColor& dots) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const auto all = orbitalDots(box);
  for (std::size_t i = 0; i < all.size(); ++i) {
    painter.setBrush(i == 0 ? centre : dots);
    painter.drawEllipse(all[i].centre, all[i].radius, all[i].radius);
  }
  painter.restore();
}

QSize AuthBrandHero::sizeHint() const {
  const Metrics m = metrics();
  const auto& l10n = SplashStrings::of(this);
  const QFont title = brandDisplayFont(this, m.title);
  const QFont motto = brandDisplayFont(this, kMottoStyle);
  const double width =
      std::max({m.mark, textWidth(l10n.brandTitle(), title), textWidth(l10n.authBrandHeroMotto(), motto)});
  const double height =
      m.mark + m.markGap + QFontMetricsF(title).height() + kTitleGap + QFontMetricsF(motto).height();
  return QSize(static_cast<int>(std::ceil(width + 2 * kPadding)),
               static_cast<int>(std::ceil(height + 2 * kPadding)));
}

void AuthBrandHero::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const Metrics m = metrics();
  const auto& l10n = SplashStrings::of(this);
  const HalvorenColors palette = colors(this);
  const QColor white = kitColors(this).onColor;
  const QFont title = brandDisplayFont(this, m.title);
  const QFont motto = brandDisplayFont(this, kMottoStyle);
  const double titleHeight = QFontMetricsF(title).height();
  const double mottoHeight = QFontMetricsF(motto).height();
  const double total = m.mark + m.markGap + titleHeight + kTitleGap + mottoHeight;

  double y = (height() - total) / 2;
  const QRectF markBox((width() - m.mark) / 2, y, m.mark, m.mark);
  paintOrbitalMark(painter, markBox, palette.gold, white);
  y += m.mark + m.markGap;
  drawText(painter, QRectF(0, y, width(), titleHeight), l10n.brandTitle(), title, white,
           {.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop});
  y += titleHeight + kTitleGap;
  drawText(painter, QRectF(0, y, width(), mottoHeight), l10n.authBrandHeroMotto(), motto, palette.gold,
           {.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop});
}

void AuthBrandHero::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    updateGeometry();
    update();
  }
  QWidget::changeEvent(event);
}

}  // namespace halvoren
