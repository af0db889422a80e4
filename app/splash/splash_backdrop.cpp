#include "app/splash/splash_backdrop.h"

#include "app/splash/splash_colors.h"

#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>

#include <algorithm>

namespace halvoren {

namespace {

constexpr double kRadiusOfShorterSide = 1.1;
constexpr double kMiddleStop = 0.55;

}  // namespace

SplashBackdrop::SplashBackdrop(QWidget* content, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("splash-backdrop"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setContent(content);
}

void SplashBackdrop::setContent(QWidget* content) {
  if (content_ == content) return;
  if (content_) content_->deleteLater();
  content_ = content;
  if (!content_) return;
  content_->setParent(this);
  content_->setGeometry(rect());
  content_->show();
}

void SplashBackdrop::paintBackdrop(QPainter& painter, const QRectF& box) {
  if (box.isEmpty()) return;
  const QPointF centre(box.center().x(), box.top() + box.height() * 0.25);
  const double radius = kRadiusOfShorterSide * std::min(box.width(), box.height());
  QRadialGradient gradient(centre, radius);
  gradient.setSpread(QGradient::PadSpread);
  gradient.setColorAt(0.0, SplashColors::gradientInner());
  gradient.setColorAt(kMiddleStop, SplashColors::gradientMiddle());
  gradient.setColorAt(1.0, SplashColors::night());
  painter.fillRect(box, gradient);
}

QSize SplashBackdrop::sizeHint() const { return content_ ? content_->sizeHint() : QWidget::sizeHint(); }

void SplashBackdrop::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintBackdrop(painter, QRectF(rect()));
}

void SplashBackdrop::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (content_) content_->setGeometry(rect());
}

}  // namespace halvoren
