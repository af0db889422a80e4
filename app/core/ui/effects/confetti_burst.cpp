#include "app/core/ui/effects/confetti_burst.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

#include <chrono>
#include <cmath>

namespace halvoren {

namespace {

constexpr double kDrag = 1.4;
constexpr double kGravity = 1100;
constexpr double kFadeSeconds = 0.7;
constexpr double kBelowBottom = 24;
constexpr double kOriginY = 0.3;  // alignment −0.4: 30 % of the height from the top

}  // namespace

std::vector<ConfettiPetal> spawnConfetti(int count, QPointF origin, const QList<QColor>& palette,
                                         std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto r = [&] { return unit(random); };
  std::vector<ConfettiPetal> petals;
  petals.reserve(count);
  for (int i = 0; i < count; ++i) {
    ConfettiPetal p;
    p.startX = origin.x();
    p.startY = origin.y();
    const double angle = (r() - 0.5) * 1.22 * M_PI - M_PI / 2;
    const double speed = 420 + 780 * r();
    p.velocityX = speed * std::cos(angle);
    p.velocityY = speed * std::sin(angle);
    p.width = 6 + 6 * r();
    p.height = p.width * (0.45 + 0.4 * r());
    p.rotation = 2 * M_PI * r();
    p.spin = (r() - 0.5) * 21;
    p.wobblePhase = 2 * M_PI * r();
    p.wobbleRate = 7 + 12 * r();
    p.round = r() < 0.25;
    p.color =
        palette.isEmpty()
            ? QColor(Qt::black)
            : palette[std::min<qsizetype>(static_cast<qsizetype>(r() * palette.size()), palette.size() - 1)];
    p.delay = 0.26 * r();
    petals.push_back(p);
  }
  return petals;
}

QPointF confettiPosition(const ConfettiPetal& petal, double tau) {
  const double e = (1 - std::exp(-kDrag * tau)) / kDrag;
  return {petal.startX + petal.velocityX * e,
          petal.startY + petal.velocityY * e + (kGravity / kDrag) * (tau - e)};
}

double confettiFade(double t, double total) {
  if (t <= total - kFadeSeconds) return 1.0;
  return std::clamp((total - t) / kFadeSeconds, 0.0, 1.0);
}

double confettiSquash(const ConfettiPetal& petal, double tau) {
  return std::max(std::abs(std::cos(petal.wobblePhase + petal.wobbleRate * tau)), 0.15);
}

ConfettiBurst::ConfettiBurst(QWidget* parent, bool animationsDisabled)
    : QWidget(parent), animationsDisabled_(animationsDisabled), random_(std::random_device{}()) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setObjectName(QStringLiteral("confetti-burst"));
}

ConfettiBurst::~ConfettiBurst() = default;

double ConfettiBurst::elapsedSeconds() const {
  return animation_ ? animation_->value() * kConfettiSeconds : 0.0;
}

void ConfettiBurst::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_) return;
  started_ = true;
  if (animationsDisabled_) {
    finished_ = true;
    return;
  }
  animation_ = std::make_unique<ClockAnimation>(
      clockOf(this), std::chrono::milliseconds(static_cast<int>(kConfettiSeconds * 1000)));
  animation_->setOnTick([this] { update(); });
  animation_->setOnStatus([this](ClockAnimation::Status status) {
    if (status == ClockAnimation::Status::completed) {
      finished_ = true;
      update();
    }
  });
  respawnIfNeeded();
  animation_->forward();
}

void ConfettiBurst::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  respawnIfNeeded();
}

void ConfettiBurst::respawnIfNeeded() {
  if (finished_ || !started_ || width() <= 0 || height() <= 0) return;
  // A new size restarts the petals from the new origin; the clock runs on.
  if (!petals_.empty() && spawnedFor_ == size()) return;
  const auto k = kitColors(this);
  petals_ = spawnConfetti(kConfettiPetals, QPointF(width() / 2.0, kOriginY * height()),
                          {k.green, k.blue, k.orange, k.pink, k.purple, k.yellow}, random_);
  spawnedFor_ = size();
}

void ConfettiBurst::paintEvent(QPaintEvent*) {
  if (finished_ || petals_.empty()) return;
  const double t = elapsedSeconds();
  const double fade = confettiFade(t);
  if (fade <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setOpacity(fade);
  for (const ConfettiPetal& petal : petals_) {
    const double tau = t - petal.delay;
    if (tau <= 0) continue;
    const QPointF at = confettiPosition(petal, tau);
    if (at.y() > height() + kBelowBottom) continue;
    p.save();
    p.translate(at);
    p.rotate((petal.rotation + petal.spin * tau) * 180 / M_PI);
    p.scale(1, confettiSquash(petal, tau));
    p.setBrush(petal.color);
    if (petal.round) {
      p.drawEllipse(QPointF(0, 0), petal.width / 2, petal.width / 2);
    } else {
      p.drawRect(QRectF(-petal.width / 2, -petal.height / 2, petal.width, petal.height));
    }
    p.restore();
  }
}

}  // namespace halvoren
