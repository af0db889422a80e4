#include "app/core/ui/toolbars/scroll_to_top_registry.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"

#include <QtWidgets/QScrollBar>

#include <memory>

namespace halvoren {

namespace {

constexpr foundation::Duration kScrollBack{260};
constexpr char kAnimatorName[] = "halvoren-scroll-to-top";

// Runs one scroll back to the start; a child of the scroll area, so it dies with it.
class ScrollBack : public QObject {
 public:
  ScrollBack(QAbstractScrollArea* area, int from)
      : QObject(area), animation_(clockOf(area), kScrollBack), from_(from) {
    setObjectName(QString::fromLatin1(kAnimatorName));
    animation_.setCurves(easeOutCubic, easeOutCubic);
    animation_.setOnTick([this, area] {
      QScrollBar* bar = area->verticalScrollBar();
      const double v = animation_.curvedValue();
      bar->setValue(static_cast<int>(std::lround(from_ + (bar->minimum() - from_) * v)));
    });
    animation_.setOnStatus([this](ClockAnimation::Status status) {
      if (status == ClockAnimation::Status::completed) deleteLater();
    });
    animation_.forward();
  }

 private:
  ClockAnimation animation_;
  int from_;
};

}  // namespace

bool scrollControllerToTop(QAbstractScrollArea* controller) {
  if (!controller) return false;
  QScrollBar* bar = controller->verticalScrollBar();
  if (bar->value() - bar->minimum() <= 1) return false;
  // A newer request replaces a running one.
  if (auto* running =
          controller->findChild<QObject*>(QString::fromLatin1(kAnimatorName), Qt::FindDirectChildrenOnly)) {
    delete running;
  }
  new ScrollBack(controller, bar->value());
  return true;
}

void ScrollToTopRegistry::registerSlot(HomeScrollSlot slot, QAbstractScrollArea* controller) {
  controllers_.insert(slot, controller);
}

void ScrollToTopRegistry::unregisterSlot(HomeScrollSlot slot, QAbstractScrollArea* controller) {
  auto it = controllers_.find(slot);
  if (it != controllers_.end() && it.value() == controller) controllers_.erase(it);
}

bool ScrollToTopRegistry::scrollToTop(HomeScrollSlot slot) {
  return scrollControllerToTop(controllerOf(slot));
}

QAbstractScrollArea* ScrollToTopRegistry::controllerOf(HomeScrollSlot slot) const {
  return controllers_.value(slot).data();
}

}  // namespace halvoren
