#include "app/core/ui/testing/top_strip_testing.h"

#include "app/core/ui/common/banner_clearance.h"
#include "app/core/ui/feedback/toast_entry.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/testing/widget_name_testing.h"

#include <QtCore/QSet>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QWidget>

namespace halvoren::testing {

namespace {

constexpr int kStripHeightAtMost = 200;

QRect rectIn(const QWidget* window, const QWidget* widget) {
  return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

}  // namespace

QStringList unmarkedTopStrips(QWidget* window) {
  QStringList found;
  QSet<const QWidget*> reported;
  const QList<QWidget*> markedList = keptUncoveredByBannersIn(window);
  const QSet<const QWidget*> marks(markedList.cbegin(), markedList.cend());
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    AccessibleNode node;
    node.widget = widget;
    if (!isControl(node) || rectIn(window, widget).bottom() < ToastEntry::restTop) continue;
    const QWidget* strip = nullptr;
    bool marked = false;
    bool scrolls = false;
    for (const QWidget* around = widget; around && around != window && !marked && !scrolls;
         around = around->parentWidget()) {
      marked = marks.contains(around);
      scrolls = qobject_cast<const QAbstractScrollArea*>(around) != nullptr;
      const QRect place = rectIn(window, around);
      if (place.top() <= 0 && place.height() <= kStripHeightAtMost && place.width() * 2 >= window->width())
        strip = around;  // the outermost such widget is the strip
    }
    if (marked || scrolls || !strip || reported.contains(strip)) continue;
    reported.insert(strip);
    found.append(
        keyAndClass(strip) + QStringLiteral(" stands across the top with ") + keyAndClass(widget) +
        QStringLiteral(" where a banner rests, and nothing keeps it clear: the strip marks itself with "
                       "keepUncoveredByBanners (app/core/ui/common/banner_clearance.h)"));
  }
  return found;
}

}  // namespace halvoren::testing
