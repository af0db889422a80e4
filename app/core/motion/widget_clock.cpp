#include "app/core/motion/widget_clock.h"

#include "foundation/async/clock.h"

#include <QtCore/QObject>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace {

// The clock of one scope: a child object of the scope widget, so it dies with it.
class WidgetClockHandle : public QObject {
 public:
  WidgetClockHandle(QWidget* scope, std::shared_ptr<foundation::Clock> clock)
      : QObject(scope), clock_(std::move(clock)) {}

  foundation::Clock* clock() const { return clock_.get(); }
  void setClock(std::shared_ptr<foundation::Clock> clock) { clock_ = std::move(clock); }

 private:
  std::shared_ptr<foundation::Clock> clock_;
};

WidgetClockHandle* handleOf(const QWidget* widget) {
  for (QObject* child : widget->children()) {
    if (auto* handle = dynamic_cast<WidgetClockHandle*>(child)) return handle;
  }
  return nullptr;
}

// The fallback for widgets outside any scope; the system clock is stateless, so one constant serves all.
foundation::Clock& systemClock() {
  static foundation::SystemClock clock;
  return clock;
}

}  // namespace

void setWidgetClock(QWidget* scope, std::shared_ptr<foundation::Clock> clock) {
  WidgetClockHandle* handle = handleOf(scope);
  if (!clock) {
    delete handle;
  } else if (handle) {
    handle->setClock(std::move(clock));
  } else {
    new WidgetClockHandle(scope, std::move(clock));
  }
}

void setWidgetClock(QWidget* scope, foundation::Clock* clock) {
  // Not owned: the caller keeps the clock alive for the scope's lifetime.
  setWidgetClock(scope, clock
                            ? std::shared_ptr<foundation::Clock>(std::shared_ptr<foundation::Clock>(), clock)
                            : std::shared_ptr<foundation::Clock>());
}

foundation::Clock& clockOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (const WidgetClockHandle* handle = handleOf(w)) return *handle->clock();
  }
  return systemClock();
}

}  // namespace halvoren
