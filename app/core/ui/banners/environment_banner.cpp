#include "app/core/ui/banners/environment_banner.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {

constexpr int kCorner = 96;
constexpr double kBand = 18;

// Paints the ribbon; transparent for the mouse.
class Ribbon : public QWidget {
 public:
  Ribbon(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
    setObjectName(QStringLiteral("environment-banner"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A band across the corner at 45°, its centre line 32 px from the corner.
    p.translate(width(), 0);
    p.rotate(45);
    constexpr double offset = 32;
    const QRectF band(-kCorner, offset - kBand / 2, 2 * kCorner, kBand);
    p.fillRect(band, withOpacity(colors(this).destructive, 0.85));
    QFont font = kitFont(TextStyles::ribbon);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(band, Qt::AlignCenter, text_);
  }

 private:
  QString text_;
};

}  // namespace

EnvironmentBanner::EnvironmentBanner(QString environmentName, QWidget* child, QWidget* parent)
    : QWidget(parent), name_(std::move(environmentName)), child_(child) {
  child_->setParent(this);
  if (!ribbonText().isEmpty()) ribbon_ = new Ribbon(ribbonText(), this);
}

QString EnvironmentBanner::ribbonText() const {
  return name_ == QLatin1String("prod") ? QString() : name_.toUpper();
}

void EnvironmentBanner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  child_->setGeometry(rect());
  if (ribbon_) {
    ribbon_->setGeometry(width() - kCorner, 0, kCorner, kCorner);
    ribbon_->raise();
  }
}

}  // namespace halvoren
