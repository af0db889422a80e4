#include "app/core/ui/common/screen_name.h"

#include <QtGui/QAccessible>
#include <QtWidgets/QWidget>

namespace halvoren {

QString enclosingScreenName(const QWidget* widget) {
  for (QWidget* around = widget ? widget->parentWidget() : nullptr; around && !around->isWindow();
       around = around->parentWidget()) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(around);
    if (!node || node->role() != QAccessible::Pane) continue;
    const QString name = node->text(QAccessible::Name);
    if (!name.trimmed().isEmpty()) return name;
  }
  return {};
}

}  // namespace halvoren
