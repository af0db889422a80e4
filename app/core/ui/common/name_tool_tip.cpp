#include "app/core/ui/common/name_tool_tip.h"

#include <QtGui/QHelpEvent>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QWidget>

namespace halvoren {

bool showNameAsToolTip(QWidget* widget, QEvent* event) {
  if (!widget || !event || event->type() != QEvent::ToolTip || !widget->toolTip().isEmpty()) return false;
  const QString name = widget->accessibleName();
  if (name.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), name, widget);
  return true;
}

}  // namespace halvoren
