#include "app/core/motion/hero_flight.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/utils/easing.h"

#include "foundation/async/clock.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The element as it is drawn now, clipped to the circle of its box, on a transparent surface.
QPixmap roundSnapshot(QWidget* source, const QRect& box) {
  const QPixmap grabbed = source->grab(box);
  QPixmap round(grabbed.size());
  round.setDevicePixelRatio(grabbed.devicePixelRatio());
  round.fill(Qt::transparent);
  QPainter p(&round);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath circle;
  circle.addEllipse(QRectF(QPointF(0, 0), QSizeF(box.size())));
  p.setClipPath(circle);
  p.drawPixmap(0, 0, grabbed);
  return round;
}

QRect lerp(const QRect& a, const QRect& b, double t) {
  const auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
  return QRect(mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()), mix(a.height(), b.height()));
}

HeroFlight* waitingFlight(QWidget* window, const QString& tag) {
  for (HeroFlight* flight : window->findChildren<HeroFlight*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (flight->tag() == tag && flight->isWaiting()) return flight;
  }
  return nullptr;
}

}  // namespace

HeroFlight* HeroFlight::launch(const HeroTakeOff& takeOff) {
  QWidget* source = takeOff.source;
  if (!source || takeOff.box.isEmpty() || !source->isVisible()) return nullptr;
  if (!source->visibleRegion().boundingRect().contains(takeOff.box)) return nullptr;
  QWidget* window = source->window();
  if (HeroFlight* earlier = waitingFlight(window, takeOff.tag)) earlier->finish();
  const QRect from(source->mapTo(window, takeOff.box.topLeft()), takeOff.box.size());
  return new HeroFlight(window, takeOff.tag, roundSnapshot(source, takeOff.box), from);
}

bool HeroFlight::land(QWidget* destination, const QString& tag) {
  if (!destination) return false;
  HeroFlight* flight = waitingFlight(destination->window(), tag);
  if (!flight) return false;
  flight->claim(destination);
  return true;
}

HeroFlight::HeroFlight(QWidget* window, QString tag, QPixmap snapshot, QRect from)
    : QWidget(window), tag_(std::move(tag)), snapshot_(std::move(snapshot)), from_(from) {
  setObjectName(u"hero-flight"_s);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
  setGeometry(from_);
  waiting_ = clockOf(window).singleShot(kClaimWindow, [this] { finish(); });
}

HeroFlight::~HeroFlight() { giveBack(); }

std::optional<QRect> HeroFlight::destinationBox() const {
  if (!destination_ || !parentWidget()) return std::nullopt;
  QWidget* holder = destination_->parentWidget();
  if (!holder || !holder->isVisible() || destination_->window() != parentWidget()) return std::nullopt;
  return QRect(destination_->mapTo(parentWidget(), QPoint(0, 0)), destination_->size());
}

void HeroFlight::claim(QWidget* destination) {
  destination_ = destination;
  landed_ = true;
  // The destination keeps its room while the flight stands in for it.
  QSizePolicy policy = destination->sizePolicy();
  retainedSize_ = !policy.retainSizeWhenHidden();
  policy.setRetainSizeWhenHidden(true);
  destination->setSizePolicy(policy);
  destination->hide();
  setGeometry(from_);
  show();
  raise();
  foundation::Clock& clock = clockOf(parentWidget());
  waiting_ = clock.singleShot(kLayoutWindow, [this] { finish(); });
  polling_ = clock.periodic(ClockAnimation::kFrame, [this] { follow(); });
  follow();
}

void HeroFlight::follow() {
  if (ended_) return;
  if (!destination_) {
    finish();
    return;
  }
  const std::optional<QRect> to = destinationBox();
  if (!to) return;
  if (!flight_) {
    polling_.cancel();
    waiting_.cancel();
    flight_ = std::make_unique<ClockAnimation>(clockOf(parentWidget()), kDuration);
    flight_->setOnTick([this] { follow(); });
    flight_->setOnStatus([this](ClockAnimation::Status status) {
      if (status == ClockAnimation::Status::completed) finish();
    });
    flight_->forward();
    return;
  }
  setGeometry(lerp(from_, *to, easeOutCubic(flight_->value())));
  update();
}

void HeroFlight::finish() {
  if (ended_) return;
  ended_ = true;
  waiting_.cancel();
  polling_.cancel();
  hide();
  giveBack();
  deleteLater();
}

// The destination shows again, as it was laid out before the flight.
void HeroFlight::giveBack() {
  if (!destination_) return;
  if (retainedSize_) {
    QSizePolicy policy = destination_->sizePolicy();
    policy.setRetainSizeWhenHidden(false);
    destination_->setSizePolicy(policy);
  }
  destination_->show();
  destination_ = nullptr;
}

void HeroFlight::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(rect(), snapshot_);
}

}  // namespace halvoren
