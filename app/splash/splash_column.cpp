#include "app/splash/splash_column.h"

#include "app/core/ui/common/kit_painting.h"
#include "app/core/utils/easing.h"
#include "app/l10n/splash_strings.h"
#include "app/splash/brand_font.h"
#include "app/splash/halvoren_mark.h"
#include "app/splash/splash_colors.h"

#include <QtCore/QEvent>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {

constexpr double kMarkGap = 36;
constexpr double kTitleGap = 14;
constexpr double kTitleRise = 8;
constexpr double kMottoRise = 6;
constexpr double kMottoOpacity = 0.95;
constexpr TextStyle kTitleStyle{40, QFont::Medium, -0.8};
constexpr TextStyle kMottoStyle{11, QFont::Normal, 3.5};

// The text part of the splash: p from 0.7 to 1.
double textPhase(double p) { return seg(p, 0.7, 1.0); }

}  // namespace

SplashColumn::SplashColumn(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("splash-column"));
  setAttribute(Qt::WA_TranslucentBackground);
}

void SplashColumn::setProgress(double p) {
  if (p == p_) return;
  p_ = p;
  update();
}

SplashColumn::TextReveal SplashColumn::titleReveal(double p) {
  const double a = easeOutCubic(seg(textPhase(p), 0, 0.55));
  return {a, (1 - a) * kTitleRise};
}

SplashColumn::TextReveal SplashColumn::mottoReveal(double p) {
  const double b = easeOutCubic(seg(textPhase(p), 0.18, 0.73));
  return {kMottoOpacity * b, (1 - b) * kMottoRise};
}

QList<std::function<void()>> SplashColumn::faceLoads() {
  return {[] { (void)QFontMetricsF(brandDisplayFont(kTitleStyle)).height(); },
          [] { (void)QFontMetricsF(brandDisplayFont(kMottoStyle)).height(); }};
}

int SplashColumn::columnHeight() const {
  const double height = kMarkSize + kMarkGap + QFontMetricsF(brandDisplayFont(this, kTitleStyle)).height() +
                        kTitleGap + QFontMetricsF(brandDisplayFont(this, kMottoStyle)).height() + kTitleRise;
  return static_cast<int>(std::ceil(height));
}

QSize SplashColumn::sizeHint() const {
  const auto& l10n = SplashStrings::of(this);
  const double width =
      std::max({double(kMarkSize), textWidth(l10n.brandTitle(), brandDisplayFont(this, kTitleStyle)),
                textWidth(l10n.splashMotto(), brandDisplayFont(this, kMottoStyle))});
  return QSize(static_cast<int>(std::ceil(width)), columnHeight());
}

void SplashColumn::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  paintHalvorenMark(painter, QRectF((width() - kMarkSize) / 2.0, 0, kMarkSize, kMarkSize), p_);

  const auto& l10n = SplashStrings::of(this);
  const QFont title = brandDisplayFont(this, kTitleStyle);
  const QFont motto = brandDisplayFont(this, kMottoStyle);
  const double titleHeight = QFontMetricsF(title).height();
  const double mottoHeight = QFontMetricsF(motto).height();
  const TextOptions centred{.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop};

  double y = kMarkSize + kMarkGap;
  const TextReveal t = titleReveal(p_);
  if (t.opacity > 0) {
    painter.setOpacity(t.opacity);
    drawText(painter, QRectF(0, y + t.offset, width(), titleHeight), l10n.brandTitle(), title,
             SplashColors::ivory(), centred);
  }
  y += titleHeight + kTitleGap;
  const TextReveal m = mottoReveal(p_);
  if (m.opacity > 0) {
    painter.setOpacity(m.opacity);
    drawText(painter, QRectF(0, y + m.offset, width(), mottoHeight), l10n.splashMotto(), motto,
             SplashColors::gold(), centred);
  }
}

void SplashColumn::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    updateGeometry();
    update();
  }
  QWidget::changeEvent(event);
}

}  // namespace halvoren
