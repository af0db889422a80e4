#include "app/core/navigation/view/page_frame.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/overlay/modal_layer.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>

#include <cmath>

namespace halvoren {

using foundation::PageKind;

PageFrame::PageFrame(QString key, foundation::PageTransition transition, QWidget* screen, QWidget* parent)
    : QWidget(parent), key_(std::move(key)), transition_(std::move(transition)), screen_(screen) {
  setObjectName(QStringLiteral("router-page-") + key_);
  // A frame always takes the clicks that reach it: a see-through page is not dismissed through its barrier,
  // and the page below it is not operated through it.
  setAttribute(Qt::WA_NoSystemBackground);
  screen_->setParent(this);
  screen_->show();
  const bool fade = transition_.kind == PageKind::fade;
  animation_ = std::make_unique<ClockAnimation>(clockOf(parent), fade ? transition_.duration : kSlideDuration,
                                                fade ? transition_.reverseDuration : kSlideDuration);
  if (fade) {
    animation_->setCurves(easeOutCubic, easeOutCubic);
  } else {
    animation_->setCurves(easeOutCubic, easeInCubic);
  }
  animation_->setOnTick([this] { apply(); });
  animation_->setValue(1.0);
  if (fade && !transition_.opaque) layer_ = new ModalLayer(this);
}

PageFrame::~PageFrame() = default;

bool PageFrame::focusNextPrevChild(bool next) {
  if (layer_ && layer_->isOpen()) return layer_->cycle(next);
  return QWidget::focusNextPrevChild(next);
}

bool PageFrame::showsBelow() const {
  if (animation_->value() < 1.0 || animation_->isAnimating()) return true;
  return transition_.kind == PageKind::fade && !transition_.opaque;
}

double PageFrame::opacity() const {
  return transition_.kind == PageKind::fade ? animation_->curvedValue() : 1.0;
}

void PageFrame::layoutIn(const QRect& area) {
  area_ = area;
  apply();
}

void PageFrame::apply() {
  if (transition_.kind == PageKind::fade) {
    const double value = opacity();
    // The effect renders the page off-screen: keep it only while the page is partly transparent.
    if (value >= 1.0) {
      if (opacityEffect_) {
        setGraphicsEffect(nullptr);
        opacityEffect_ = nullptr;
      }
    } else {
      if (!opacityEffect_) {
        opacityEffect_ = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(opacityEffect_);
      }
      opacityEffect_->setOpacity(value);
    }
    setGeometry(area_);
  } else {
    const int offset = static_cast<int>(std::lround((1.0 - animation_->curvedValue()) * area_.width()));
    setGeometry(area_.translated(offset, 0));
  }
  update();
}

void PageFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  screen_->setGeometry(rect());
}

void PageFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (transition_.kind == PageKind::fade && !transition_.opaque) {
    if (transition_.barrierColor && transition_.barrierColor->alpha() > 0)
      p.fillRect(rect(), *transition_.barrierColor);
    return;
  }
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
