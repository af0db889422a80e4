#include "app/core/motion/widget_clock.h"

#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace {

constexpr char kClockProperty[] = "halvorenClock";

foundation::Clock* clockProperty(const QObject* object) {
  return static_cast<foundation::Clock*>(object->property(kClockProperty).value<void*>());
}

// The fallback for widgets outside any scope; the system clock has no state worth sharing or injecting.
foundation::Clock& systemClock() {
  static foundation::SystemClock clock;
  return clock;
}

}  // namespace

void setWidgetClock(QWidget* scope, foundation::Clock* clock) {
  scope->setProperty(kClockProperty, clock ? QVariant::fromValue(static_cast<void*>(clock)) : QVariant());
}

void setApplicationClock(foundation::Clock* clock) {
  qApp->setProperty(kClockProperty, clock ? QVariant::fromValue(static_cast<void*>(clock)) : QVariant());
}

foundation::Clock& clockOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* clock = clockProperty(w)) return *clock;
  }
  if (qApp) {
    if (auto* clock = clockProperty(qApp)) return *clock;
  }
  return systemClock();
}

}  // namespace halvoren
