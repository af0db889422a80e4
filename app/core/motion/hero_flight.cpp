#include "app/core/motion/hero_flight.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/utils/easing.h"

#include "foundation/async/clock.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const char* const kTagProperty = "halvorenHeroTag";

// A corner radius for `box`: the given one, or a circle's.
double radiusFor(const std::optional<double>& radius, const QSize& box) {
  return radius.value_or(std::min(box.width(), box.height()) / 2.0);
}

// Whether `box` (in `widget`'s coordinates) shows wholly: the widget is shown and no ancestor cuts the box.
bool wholeInView(const QWidget* widget, const QRect& box) {
  if (!widget->isVisible()) return false;
  QRect shown = box;
  QPoint offset;  // from `widget` to the one being looked at
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    shown &= w->rect().translated(-offset);
    if (w->isWindow()) break;
    offset += w->pos();
  }
  return shown == box;
}

QRect lerp(const QRect& a, const QRect& b, double t) {
  const auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
  return QRect(mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()), mix(a.height(), b.height()));
}

HeroFlight* flightIn(QWidget* window, const QString& tag, bool waiting) {
  for (HeroFlight* flight : window->findChildren<HeroFlight*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (flight->tag() == tag && (flight->isWaiting() || (!waiting && flight->isVisible()))) return flight;
  }
  return nullptr;
}

}  // namespace

HeroFlight* HeroFlight::launch(const HeroTakeOff& takeOff) {
  QWidget* source = takeOff.source;
  if (!source || takeOff.box.isEmpty() || !source->isVisible()) return nullptr;
  const QRect inView = source->visibleRegion().boundingRect();
  const bool given = !takeOff.picture.isNull();
  if (given ? !inView.intersects(takeOff.box) : !inView.contains(takeOff.box)) return nullptr;
  QWidget* window = source->window();
  QRect from(source->mapTo(window, takeOff.box.topLeft()), takeOff.box.size());
  std::optional<double> radius = takeOff.radius;
  if (HeroFlight* earlier = flightIn(window, takeOff.tag, /*waiting=*/false)) {
    if (!earlier->isWaiting()) {
      from = earlier->geometry();
      radius = earlier->cornerRadius();
    }
    earlier->finish();
  }
  QPixmap picture = given ? QPixmap::fromImage(takeOff.picture) : source->grab(takeOff.box);
  return new HeroFlight(window, takeOff.tag, std::move(picture), from, radius);
}

bool HeroFlight::land(QWidget* destination, const QString& tag) {
  return land(HeroLanding{.destination = destination, .tag = tag});
}

bool HeroFlight::land(const HeroLanding& landing) {
  if (!landing.destination) return false;
  HeroFlight* flight = flightIn(landing.destination->window(), landing.tag, /*waiting=*/true);
  if (!flight) return false;
  flight->claim(landing);
  return true;
}

void HeroFlight::tagElement(QWidget* element, const QString& tag) { element->setProperty(kTagProperty, tag); }

QWidget* HeroFlight::elementInView(QWidget* window, const QString& tag) {
  if (!window || tag.isEmpty()) return nullptr;
  for (QWidget* element : window->findChildren<QWidget*>()) {
    if (element->property(kTagProperty).toString() == tag && wholeInView(element, element->rect())) {
      return element;
    }
  }
  return nullptr;
}

HeroFlight::HeroFlight(QWidget* window, QString tag, QPixmap snapshot, QRect from,
                       std::optional<double> fromRadius)
    : QWidget(window),
      tag_(std::move(tag)),
      snapshot_(std::move(snapshot)),
      from_(from),
      fromRadius_(fromRadius) {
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
  const QRect box = landingBox_ ? landingBox_() : destination_->rect();
  if (box.isEmpty()) return std::nullopt;
  return box.translated(destination_->mapTo(parentWidget(), QPoint(0, 0)));
}

double HeroFlight::cornerRadius() const {
  const double from = radiusFor(fromRadius_, size());
  return from + (radiusFor(toRadius_, size()) - from) * progress_;
}

void HeroFlight::claim(const HeroLanding& landing) {
  QWidget* destination = landing.destination;
  destination_ = destination;
  toRadius_ = landing.radius;
  landingBox_ = landing.box;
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
  progress_ = easeOutCubic(flight_->value());
  setGeometry(lerp(from_, *to, progress_));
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
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const double radius = cornerRadius();
  QPainterPath corners;
  corners.addRoundedRect(QRectF(rect()), radius, radius);
  p.setClipPath(corners);
  p.drawPixmap(rect(), snapshot_);
}

}  // namespace halvoren
