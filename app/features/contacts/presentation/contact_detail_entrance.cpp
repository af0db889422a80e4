#include "app/features/contacts/presentation/contact_detail_entrance.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/utils/easing.h"

#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QLayout>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

namespace halvoren {

ContactEntranceFrame contactEntranceFrame(ContactEntrancePart part, double t) {
  double start = 0;
  double end = 1;
  switch (part) {
    case ContactEntrancePart::headerTexts:
      start = 0.1, end = 0.7;
      break;
    case ContactEntrancePart::tiles:
      start = 0.25, end = 0.85;
      break;
    case ContactEntrancePart::info:
      start = 0.4, end = 1.0;
      break;
    case ContactEntrancePart::commonGroups:
      start = 0.5, end = 1.0;
      break;
  }
  const double c = easeOutCubic(seg(t, start, end));
  return {.opacity = std::clamp(c, 0.0, 1.0), .offset = (1.0 - c) * ContactDetailEntrance::kRise};
}

ContactEntranceEffect::ContactEntranceEffect(QWidget* moving, QObject* parent)
    : QGraphicsEffect(parent), moving_(moving) {}

void ContactEntranceEffect::setFrame(ContactEntranceFrame frame) {
  if (frame.opacity == frame_.opacity && frame.offset == frame_.offset) return;
  frame_ = frame;
  update();
}

QRectF ContactEntranceEffect::boundingRectFor(const QRectF& rect) const {
  return rect.adjusted(0, 0, 0, ContactDetailEntrance::kRise);
}

void ContactEntranceEffect::draw(QPainter* painter) {
  // Always through a pixmap of its own, as Qt's opacity effect does: drawn straight through this painter, a
  // child with an effect of its own (a tile's shadow) would find no active painter.
  QPoint origin;
  const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &origin, QGraphicsEffect::NoPad);
  const QRect whole(origin, picture.deviceIndependentSize().toSize());
  const auto* source = qobject_cast<const QWidget*>(parent());
  QRect part = whole;
  if (moving_ && source && source->isAncestorOf(moving_)) {
    part = QRect(moving_->mapTo(source, QPoint(0, 0)) + origin, moving_->size()).intersected(whole);
  }
  painter->save();
  if (part != whole) {
    // The rest stands where it is.
    painter->setClipRegion(QRegion(whole).subtracted(QRegion(part)));
    painter->drawPixmap(origin, picture);
  }
  if (frame_.opacity > 0) {
    const int offset = static_cast<int>(std::lround(frame_.offset));
    painter->setClipRect(part.translated(0, offset));
    painter->setOpacity(painter->opacity() * frame_.opacity);
    painter->drawPixmap(origin + QPoint(0, offset), picture);
  }
  painter->restore();
}

ContactDetailEntrance::ContactDetailEntrance() = default;

ContactDetailEntrance::~ContactDetailEntrance() = default;

void ContactDetailEntrance::add(QWidget* section, ContactEntrancePart part, QWidget* moving) {
  if (!section || ended_) return;
  sections_.removeIf([section](const Section& s) { return !s.widget || s.widget == section; });
  auto* effect = new ContactEntranceEffect(moving, section);
  effect->setFrame(contactEntranceFrame(part, progress()));
  section->setGraphicsEffect(effect);
  sections_.append({section, part, nullptr});
}

QWidget* ContactDetailEntrance::wrap(QWidget* section, ContactEntrancePart part) {
  if (!section || ended_) return section;
  auto* wrapper = new QWidget(section->parentWidget());
  auto* layout = new QVBoxLayout(wrapper);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(section);
  add(wrapper, part);
  sections_.last().wrapped = section;
  return wrapper;
}

void ContactDetailEntrance::start(QWidget* screen) {
  if (animation_ || ended_) return;
  animation_ = std::make_unique<ClockAnimation>(clockOf(screen), kDuration);
  animation_->setOnTick([this] { apply(); });
  animation_->setOnStatus([this](ClockAnimation::Status status) {
    if (status == ClockAnimation::Status::completed) end();
  });
  animation_->forward();
}

double ContactDetailEntrance::progress() const {
  if (ended_) return 1;
  return animation_ ? animation_->value() : 0;
}

void ContactDetailEntrance::apply() {
  const double t = progress();
  for (const Section& s : sections_) {
    if (!s.widget) continue;
    if (auto* effect = qobject_cast<ContactEntranceEffect*>(s.widget->graphicsEffect()))
      effect->setFrame(contactEntranceFrame(s.part, t));
  }
}

void ContactDetailEntrance::end() {
  ended_ = true;
  // Drawn plainly from now on: the sections paint as if there had been no entrance.
  for (const Section& s : sections_) {
    if (!s.widget) continue;
    if (qobject_cast<ContactEntranceEffect*>(s.widget->graphicsEffect()))
      s.widget->setGraphicsEffect(nullptr);
    if (!s.wrapped) continue;
    // The wrapped section takes its wrapper's place, where it draws its own effect again.
    QWidget* holder = s.widget->parentWidget();
    QLayoutItem* replaced =
        holder && holder->layout() ? holder->layout()->replaceWidget(s.widget, s.wrapped) : nullptr;
    if (replaced) {
      delete replaced;  // the layout hands back the wrapper's item: it is the caller's
      s.wrapped->show();
      s.widget->hide();
      s.widget->deleteLater();
    }
  }
  sections_.clear();
}

}  // namespace halvoren
