#include "app/features/events/presentation/page/day_switch_transition.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/curves.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <chrono>

namespace halvoren {

namespace {

constexpr std::chrono::milliseconds kDaySwitchDuration{280};

// The part of `widget` that its scrolling page shows, in the widget's own coordinates.
QRect daySwitchShownRect(const QWidget* widget) { return widget->visibleRegion().boundingRect(); }

}  // namespace

DaySwitchFrame daySwitchFrame(double elapsed, int direction, double width) {
  const double t = std::clamp(elapsed, 0.0, 1.0);
  // The outgoing day runs its curve backwards from fully shown, as the incoming one runs forwards.
  const double outgoingShown = easeInCubic(1.0 - t);
  const double incomingShown = easeOutCubic(t);
  return {.outgoingX = -direction * width * (1.0 - outgoingShown),
          .outgoingOpacity = outgoingShown,
          .incomingX = direction * width * (1.0 - incomingShown),
          .incomingOpacity = incomingShown};
}

DaySwitchTransition* DaySwitchTransition::start(QWidget* area, QWidget* outgoing, int direction) {
  for (auto* running : area->findChildren<DaySwitchTransition*>(QString(), Qt::FindDirectChildrenOnly))
    delete running;
  if (!area->isVisible() || !outgoing || !outgoing->isVisible() || direction == 0) return nullptr;
  const QRect shown = daySwitchShownRect(area);
  if (shown.isEmpty()) return nullptr;
  const QRect inOutgoing = QRect(outgoing->mapFrom(area, shown.topLeft()), shown.size());
  return new DaySwitchTransition(area, shown, outgoing->grab(inOutgoing), direction);
}

DaySwitchTransition::DaySwitchTransition(QWidget* area, const QRect& shownRect, QPixmap outgoing,
                                         int direction)
    : QWidget(area), direction_(direction), outgoing_(std::move(outgoing)) {
  setObjectName(QStringLiteral("event-schedule-day-switch"));
  setGeometry(shownRect);
  setAutoFillBackground(false);
  // Presses go through to the incoming day, which already stands where the picture shows it arriving.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  animation_ = std::make_unique<ClockAnimation>(clockOf(area), kDaySwitchDuration);
  animation_->setOnTick([this] { tick(); });
  animation_->setOnStatus([this](ClockAnimation::Status status) {
    if (status != ClockAnimation::Status::completed) return;
    hide();
    deleteLater();
  });
  raise();
  show();
  animation_->forward();
}

DaySwitchTransition::~DaySwitchTransition() = default;

DaySwitchFrame DaySwitchTransition::frame() const {
  return daySwitchFrame(animation_->value(), direction_, width());
}

void DaySwitchTransition::tick() {
  // The incoming day is laid out by the first tick: take its picture then, from under this one.
  if (incoming_.isNull()) {
    if (QWidget* area = parentWidget()) {
      for (QWidget* child : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child == this || !child->isVisible()) continue;
        const QRect inChild = QRect(child->mapFrom(area, geometry().topLeft()), size());
        incoming_ = child->grab(inChild);
        break;
      }
    }
  }
  update();
}

void DaySwitchTransition::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kitColors(this).bgGroupedPrimary);
  const DaySwitchFrame f = frame();
  painter.setOpacity(f.outgoingOpacity);
  painter.drawPixmap(QPointF(f.outgoingX, 0), outgoing_);
  if (!incoming_.isNull()) {
    painter.setOpacity(f.incomingOpacity);
    painter.drawPixmap(QPointF(f.incomingX, 0), incoming_);
  }
}

}  // namespace halvoren
