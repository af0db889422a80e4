#include "app/core/ui/testing/scroll_page_testing.h"

#include "app/core/ui/testing/widget_name_testing.h"

#include <QtWidgets/QScrollArea>

namespace halvoren::testing {

QStringList filledScrollPages(QWidget* window) {
  QStringList found;
  for (const QScrollArea* area : window->findChildren<QScrollArea*>()) {
    const QWidget* page = area->widget();
    if (!area->isVisible() || !page || !page->autoFillBackground()) continue;
    if (page->palette().brush(page->backgroundRole()).color().alpha() == 0) continue;  // fills with nothing
    found.append(keyAndClass(area) + QStringLiteral(" fills its page ") + keyAndClass(page) +
                 QStringLiteral(" with the palette's window colour: the page goes in through "
                                "setScrollPageWidget (app/core/ui/common/scroll_page.h)"));
  }
  return found;
}

}  // namespace halvoren::testing
