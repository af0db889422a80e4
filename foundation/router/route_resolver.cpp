#include "foundation/router/route_resolver.h"

namespace halvoren::foundation {

namespace {

struct Match {
  std::vector<const Route*> chain;
  QHash<QString, QString> parameters;
};

// Matches the pattern's segments against the start of `segments` from `from`; returns how many it took.
std::optional<qsizetype> matchPattern(const QString& pattern, const QStringList& segments, qsizetype from,
                                      QHash<QString, QString>& parameters) {
  const QStringList parts = pattern.split(u'/', Qt::SkipEmptyParts);
  if (from + parts.size() > segments.size()) return std::nullopt;
  QHash<QString, QString> found;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    const QString& segment = segments[from + i];
    if (segment.isEmpty()) return std::nullopt;
    if (part.startsWith(u':')) {
      found.insert(part.mid(1), decodeLocationComponent(segment, false));
    } else if (part != segment) {
      return std::nullopt;
    }
  }
  for (auto it = found.cbegin(); it != found.cend(); ++it) parameters.insert(it.key(), it.value());
  return parts.size();
}

bool matchRoutes(const std::vector<Route>& routes, const QStringList& segments, qsizetype from,
                 Match& match) {
  for (const Route& route : routes) {
    QHash<QString, QString> parameters = match.parameters;
    const auto taken = matchPattern(route.pattern, segments, from, parameters);
    if (!taken) continue;
    const qsizetype rest = from + *taken;
    if (rest == segments.size()) {
      match.chain.push_back(&route);
      match.parameters = std::move(parameters);
      return true;
    }
    if (route.children.empty()) continue;
    Match inner{match.chain, parameters};
    inner.chain.push_back(&route);
    if (matchRoutes(route.children, segments, rest, inner)) {
      match = std::move(inner);
      return true;
    }
  }
  return false;
}

RouteState stateFor(const RouterLocation& location, const std::any& extra) {
  RouteState state;
  state.location = location.text();
  state.path = location.path;
  for (const auto& [key, value] : location.queryItems) {
    if (!state.queryParameters.contains(key)) state.queryParameters.insert(key, value);
  }
  state.extra = extra;
  return state;
}

}  // namespace

RouteResolution resolveRoute(const std::vector<Route>& routes, const RouteRedirect& globalRedirect,
                             const QString& location, const std::any& extra, int redirectLimit) {
  RouteResolution out;
  RouterLocation current = RouterLocation::parse(location);
  for (;;) {
    out.location = current.text();
    out.state = stateFor(current, extra);
    out.chain.clear();

    std::optional<QString> next;
    if (globalRedirect) next = globalRedirect(out.state);
    if (!next) {
      Match match;
      if (!matchRoutes(routes, current.segments(), 0, match)) {
        out.outcome = RouteResolution::Outcome::notFound;
        return out;
      }
      out.state.pathParameters = match.parameters;
      for (const Route* route : match.chain) {
        if (route->guard) next = route->guard(out.state);
        if (next) break;
      }
      if (!next) {
        // A redirect-only route that keeps the location, and a route whose screen is not available (no
        // builder), show nothing: both count as not found.
        if (match.chain.back()->kind == Route::Kind::redirectOnly || !match.chain.back()->builder) {
          out.outcome = RouteResolution::Outcome::notFound;
          return out;
        }
        out.chain = std::move(match.chain);
        out.outcome = RouteResolution::Outcome::matched;
        return out;
      }
    }
    if (out.redirects.size() >= redirectLimit) {
      out.outcome = RouteResolution::Outcome::redirectLimit;
      out.state.pathParameters.clear();
      return out;
    }
    current = RouterLocation::parse(*next);
    out.redirects.append(current.text());
  }
}

}  // namespace halvoren::foundation
