#include "app/core/ui/inputs/press_beside_controls.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace halvoren {

void dropKeyboardOnPressBeside(QWidget* page, const QMouseEvent* event) {
  QWidget* focused = QApplication::focusWidget();
  if (!focused || !page->isAncestorOf(focused)) return;
  // The widget the press went to (the page's position of it: Qt maps it as the press travels up).
  for (const QWidget* w = page->childAt(event->position().toPoint()); w && w != page; w = w->parentWidget())
    if (w->isEnabled() && w->focusPolicy() != Qt::NoFocus) return;
  focused->clearFocus();
}

}  // namespace halvoren
