#include "app/features/chat/presentation/composer/voice_record_blob.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/utils/easing.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace halvoren {

namespace {

using namespace std::chrono_literals;

constexpr double kBox = 44;
constexpr double kMaxSide = 60;
// Room for the grown disc, its halo and the sideways travel.
constexpr int kCanvasWidth = 2 * 60 + 180;
constexpr int kCanvasHeight = 180;

// The y of a cubic Bézier easing curve (0,0)-(x1,y1)-(x2,y2)-(1,1) at `x`, solved by bisection.
double cubicBezier(double x1, double y1, double x2, double y2, double x) {
  auto coord = [](double a, double b, double t) {
    const double u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
  };
  double lo = 0;
  double hi = 1;
  double t = x;
  for (int i = 0; i < 40; ++i) {
    t = (lo + hi) / 2;
    if (coord(x1, x2, t) < x) {
      lo = t;
    } else {
      hi = t;
    }
  }
  return coord(y1, y2, t);
}

}  // namespace

VoiceRecordBlob::VoiceRecordBlob(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  resize(kCanvasWidth, kCanvasHeight);
  foundation::Clock& clock = clockOf(this);
  scale_ = std::make_unique<ClockAnimation>(clock, 420ms, 220ms);
  scale_->setCurves([](double x) { return cubicBezier(0.34, 1.28, 0.64, 1.0, x); },
                    [](double x) { return 1.0 - easeOutCubic(1.0 - x); });
  pulse_ = std::make_unique<ClockAnimation>(clock, 160ms);
  armed_ = std::make_unique<ClockAnimation>(clock, 160ms);
  for (ClockAnimation* anim : {scale_.get(), pulse_.get(), armed_.get()})
    anim->setOnTick([this] { update(); });
  scale_->setOnStatus([this](ClockAnimation::Status status) {
    if (status == ClockAnimation::Status::dismissed && onDismissed_) onDismissed_();
  });
}

VoiceRecordBlob::~VoiceRecordBlob() = default;

void VoiceRecordBlob::setInputs(Inputs inputs) {
  const Inputs previous = std::exchange(inputs_, inputs);
  if (inputs.active != previous.active) inputs.active ? scale_->forward() : scale_->reverse();
  if (inputs.level != previous.level) {
    pulseFrom_ = smoothedPulse();
    pulseTo_ = inputs.level;
    pulse_->setValue(0);
    pulse_->forward();
  }
  if (inputs.cancelling != previous.cancelling) inputs.cancelling ? armed_->forward() : armed_->reverse();
  update();
}

void VoiceRecordBlob::setDragDx(double dx) {
  dragDx_ = dx;
  update();
}

void VoiceRecordBlob::setAnchor(QPoint centre) {
  anchor_ = centre;
  place();
}

void VoiceRecordBlob::place() { move(anchor_.x() - width() / 2, anchor_.y() - height() / 2); }

double VoiceRecordBlob::sideOffset() const { return std::clamp(dragDx_ * 0.35, -kMaxSide, kMaxSide); }

double VoiceRecordBlob::scale() const { return 1 + 1.4 * scale_->curvedValue(); }

double VoiceRecordBlob::armed() const { return armed_->value(); }

double VoiceRecordBlob::smoothedPulse() const {
  return pulseFrom_ + (pulseTo_ - pulseFrom_) * easeOutCubic(pulse_->value());
}

void VoiceRecordBlob::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colour =
      lerpColor(colors(this).destructive, kitColors(this).labelSecondary, std::clamp(armed(), 0.0, 1.0));
  const QPointF centre(width() / 2.0 + sideOffset(), height() / 2.0);
  p.translate(centre);
  p.scale(scale(), scale());
  const double r = kBox / 2;
  const double pulse = std::max(0.0, smoothedPulse());
  p.setPen(Qt::NoPen);
  if (pulse > 0) {
    p.setBrush(withOpacity(colour, 0.28 * pulse));
    p.drawEllipse(QPointF(0, 0), (1 + 0.55 * pulse) * r, (1 + 0.55 * pulse) * r);
  }
  p.setBrush(colour);
  p.drawEllipse(QPointF(0, 0), r, r);
  const QRectF box(-r, -r, kBox, kBox);
  const double a = std::clamp(armed(), 0.0, 1.0);
  p.setOpacity(1 - a);
  paintIcon(p, box, composer_glyphs::microphone, 24, colors(this).onAccent, IconStyle::fill);
  p.setOpacity(a);
  paintIcon(p, box, composer_glyphs::discard, 24, colors(this).onAccent, IconStyle::fill);
}

}  // namespace halvoren
