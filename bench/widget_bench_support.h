// What the widget benchmarks share: showing a window until the platform has exposed it (offscreen too), and
// the median of a run of timings.
#pragma once

#include "bench/bench_median.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

namespace halvoren::bench {

inline void showAndExpose(QWidget& window) {
  window.show();
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) QCoreApplication::processEvents();
}

}  // namespace halvoren::bench
