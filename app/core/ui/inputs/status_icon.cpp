#include "app/core/ui/inputs/status_icon.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/spinner.h"
#include "app/l10n/kit_strings.h"

#include <QtGui/QAccessible>
#include <QtGui/QPainter>

#include <cmath>

using namespace std::chrono_literals;

namespace halvoren {

namespace {
constexpr double kSpinnerStroke = 2;
}  // namespace

StatusIcon::StatusIcon(QWidget* parent, double size)
    : QWidget(parent), size_(size), spinner_(new Spinner(this)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  spinner_->hide();
}

StatusIcon::~StatusIcon() = default;

QSize StatusIcon::sizeHint() const {
  const int edge = static_cast<int>(std::ceil(size_));
  return QSize(edge, edge);
}

void StatusIcon::setStatus(TextFieldStatus status) {
  if (status == status_) return;
  previous_ = status_;
  status_ = status;
  switch (status) {
    case TextFieldStatus::idle:
      setAccessibleName(QString());
      break;
    case TextFieldStatus::valid:
      setAccessibleName(KitStrings::of(this).kitStatusAvailable());
      break;
    case TextFieldStatus::invalid:
      setAccessibleName(KitStrings::of(this).kitStatusTaken());
      break;
    case TextFieldStatus::loading:
      setAccessibleName(KitStrings::of(this).kitStatusChecking());
      break;
  }
  // Valid and invalid are announced as they happen.
  if (status == TextFieldStatus::valid || status == TextFieldStatus::invalid) {
    QAccessibleEvent event(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
  }
  // A change made while the icon is not on screen shows at once.
  if (!isVisible()) {
    previous_ = status_;
    if (fade_) fade_->setValue(1);
  } else {
    if (!fade_) {
      fade_ = std::make_unique<ClockAnimation>(clockOf(this), 180ms);
      fade_->setOnTick([this] { update(); });
      fade_->setOnStatus([this](ClockAnimation::Status) { syncSpinner(); });
    }
    fade_->setValue(0);
    fade_->forward();
  }
  syncSpinner();
  update();
}

void StatusIcon::syncSpinner() {
  const bool fading = fade_ && fade_->isAnimating();
  const bool show = status_ == TextFieldStatus::loading || (fading && previous_ == TextFieldStatus::loading);
  if (show) spinner_->setStyle(kitColors(this).labelSecondary, kSpinnerStroke);
  spinner_->setVisible(show);
}

void StatusIcon::resizeEvent(QResizeEvent*) { spinner_->setGeometry(rect()); }

void StatusIcon::paintGlyph(QPainter& painter, TextFieldStatus status, double opacity) {
  if (opacity <= 0) return;
  painter.setOpacity(opacity);
  const QRectF box(rect());
  if (status == TextFieldStatus::valid)
    paintIcon(painter, box, Icons::checkCircle, size_, colors(this).success, IconStyle::fill);
  if (status == TextFieldStatus::invalid)
    paintIcon(painter, box, Icons::xCircle, size_, colors(this).error, IconStyle::fill);
}

void StatusIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double t = fade_ ? fade_->value() : 1.0;
  paintGlyph(p, previous_, 1.0 - t);
  paintGlyph(p, status_, t);
}

}  // namespace halvoren
