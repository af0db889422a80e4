// resolveRoute: the pure core of the router — one navigation from a requested location to the route that
// shows it, following the global redirect and the route guards. Headless: tests drive whole route tables
// through it.
//
//   auto r = resolveRoute(table, globalRedirect, u"/tasks/abc"_s, {});
//   r.outcome == RouteResolution::Outcome::matched;  r.location == u"/home?module=tasks"_s;
//
// One pass: (1) the global redirect on the requested location; (2) when it keeps the location, the table is
// matched (routes in order, first match wins; a route consumes the whole path, its children the rest) and
// the guards of the matched routes run, outermost first. The first redirect ends the pass and a new pass
// starts at its location with the same extra. More than `redirectLimit` redirects in a row give the
// redirect-limit outcome; a location that no route matches gives not-found; a redirect-only route whose
// guard keeps the location counts as not found too, and so does a screen or page route without a builder
// (its screen is not available), after its guards have run. Pure function of its arguments; UI thread (it
// calls the redirect functions).
#pragma once

#include "foundation/router/route.h"

#include <QtCore/QStringList>

#include <any>
#include <functional>
#include <optional>
#include <vector>

namespace halvoren::foundation {

struct RouteResolution {
  enum class Outcome { matched, notFound, redirectLimit };

  Outcome outcome = Outcome::notFound;
  // The final location (canonical form); for redirect-limit the last location reached.
  QString location;
  RouteState state;
  // The matched routes, outermost first; empty unless matched.
  std::vector<const Route*> chain;
  // Every location redirected to, in order.
  QStringList redirects;

  const Route* route() const { return chain.empty() ? nullptr : chain.back(); }
};

inline constexpr int kDefaultRedirectLimit = 5;

RouteResolution resolveRoute(const std::vector<Route>& routes, const RouteRedirect& globalRedirect,
                             const QString& location, const std::any& extra,
                             int redirectLimit = kDefaultRedirectLimit);

}  // namespace halvoren::foundation
