#include "app/core/navigation/app_transition_page.h"

#include "app/core/responsive/adaptive_page_clamp.h"

namespace halvoren {

using foundation::PageKind;
using foundation::PageTransition;
using foundation::Route;

PageTransition AppTransitionPage::fade(bool opaque, std::optional<QColor> barrierColor,
                                       std::chrono::milliseconds duration,
                                       std::chrono::milliseconds reverseDuration) {
  return PageTransition{PageKind::fade, opaque, barrierColor, duration, reverseDuration};
}

PageTransition AppTransitionPage::slide() { return PageTransition{PageKind::slide}; }

PageTransition AppTransitionPage::viewerFade() {
  return fade(false, QColor(0, 0, 0, 0), std::chrono::milliseconds(220), std::chrono::milliseconds(160));
}

std::vector<Route> clampRoutes(std::vector<Route> routes) {
  for (Route& route : routes) {
    route.children = clampRoutes(std::move(route.children));
    if (route.kind != Route::Kind::screen || !route.builder) continue;
    route.builder = [inner = std::move(route.builder)](const foundation::RouteState& state) -> QWidget* {
      // A screen that could not be made stays nullptr, so the view shows the router's error page.
      QWidget* screen = inner(state);
      return screen ? new AdaptivePageClamp(state.location, screen) : nullptr;
    };
  }
  return routes;
}

}  // namespace halvoren
