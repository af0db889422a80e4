// AppTransitionPage: the page kinds a route of the app's table may choose instead of the standard page, and
// clampRoutes, which puts every screen of a standard page into the width clamp.
//
//   Route::withPage(u"/chat/:chatId"_s, AppTransitionPage::slide(), buildChat, guard);
//   Route::withPage(u"/avatar-viewer"_s, AppTransitionPage::viewerFade(), buildViewer);
//   router options.routes = clampRoutes(table);
//
// Pure functions; the wrapped builders run on the UI thread.
#pragma once

#include "foundation/router/route.h"

#include <QtGui/QColor>

#include <chrono>
#include <optional>
#include <vector>

namespace halvoren {

class AppTransitionPage {
 public:
  static foundation::PageTransition fade(
      bool opaque = true, std::optional<QColor> barrierColor = std::nullopt,
      std::chrono::milliseconds duration = std::chrono::milliseconds(280),
      std::chrono::milliseconds reverseDuration = std::chrono::milliseconds(220));
  // A standard page that its route chose itself, so it is never width-clamped.
  static foundation::PageTransition slide();
  // The see-through fade of viewers and dispatchers that lie over the page below: 220 ms in, 160 ms out.
  static foundation::PageTransition viewerFade();
};

// The same routes in the same order; every screen route's builder is replaced by one that wraps the built
// screen in AdaptivePageClamp with the full current location (a builder's nullptr stays nullptr). Page routes
// and redirect-only routes are kept as they are; child routes are wrapped alike.
std::vector<foundation::Route> clampRoutes(std::vector<foundation::Route> routes);

}  // namespace halvoren
