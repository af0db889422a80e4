// The scroll step of the list benchmarks: a virtualized list scrolled a page (its viewport's height) at a time
// from where it stands to its far end, each step laid out and painted before the next, timed on its own.
//
//   const std::vector<double> stepsNs = halvoren::bench::scrollByPages(*list->view());
//   const std::vector<double> stepsNs = scrollByPages(*view, [&] { turnEventLoopForAFrame(); });
//
// `between` runs after each step, untimed (the event loop's turns of a user scrolling a page a frame). UI
// thread; the view is shown and exposed.
#pragma once

#include "app/core/ui/list/virtual_list_view.h"

#include <chrono>
#include <functional>
#include <vector>

namespace halvoren::bench {

inline std::vector<double> scrollByPages(VirtualListView& view, const std::function<void()>& between = {}) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> stepsNs;
  view.layoutNow();
  view.viewport()->repaint();
  const double page = view.viewport()->height();
  while (view.scrollOffset() < view.maxScrollOffset()) {
    const auto start = Clock::now();
    view.jumpToOffset(view.scrollOffset() + page);
    view.layoutNow();
    view.viewport()->repaint();
    stepsNs.push_back(double(std::chrono::nanoseconds(Clock::now() - start).count()));
    if (between) between();
  }
  return stepsNs;
}

}  // namespace halvoren::bench
