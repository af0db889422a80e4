// What the widget benchmarks share: showing a window until the platform has exposed it (offscreen too), and
// the median of a run of timings.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <vector>

namespace halvoren::bench {

inline void showAndExpose(QWidget& window) {
  window.show();
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) QCoreApplication::processEvents();
}

// 0 for no timings.
inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace halvoren::bench
