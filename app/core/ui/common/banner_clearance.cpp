#include "app/core/ui/common/banner_clearance.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <vector>

namespace halvoren {

namespace {

std::vector<QWidget*>& markedControls() {
  static std::vector<QWidget*> controls;
  return controls;
}

}  // namespace

void keepUncoveredByBanners(QWidget* control) {
  std::vector<QWidget*>& controls = markedControls();
  if (std::find(controls.begin(), controls.end(), control) != controls.end()) return;
  controls.push_back(control);
  // Only the address is compared once the control is going: by then it is no widget any more.
  QObject::connect(control, &QObject::destroyed, [control] {
    std::vector<QWidget*>& marked = markedControls();
    marked.erase(std::remove(marked.begin(), marked.end(), control), marked.end());
  });
}

QList<QWidget*> keptUncoveredByBannersIn(const QWidget* window) {
  QList<QWidget*> inside;
  for (QWidget* control : markedControls()) {
    if (control->window() == window) inside.append(control);
  }
  return inside;
}

}  // namespace halvoren
