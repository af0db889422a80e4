#include "foundation/router/route.h"

namespace halvoren::foundation {

std::optional<QString> RouteState::pathParameter(const QString& name) const {
  const auto it = pathParameters.constFind(name);
  if (it == pathParameters.constEnd()) return std::nullopt;
  return *it;
}

std::optional<QString> RouteState::queryParameter(const QString& name) const {
  const auto it = queryParameters.constFind(name);
  if (it == queryParameters.constEnd()) return std::nullopt;
  return *it;
}

std::optional<qint64> RouteState::intPathParameter(const QString& name) const {
  const auto value = pathParameter(name);
  return value ? parseWholeNumber(*value) : std::nullopt;
}

std::optional<qint64> RouteState::intQueryParameter(const QString& name) const {
  const auto value = queryParameter(name);
  return value ? parseWholeNumber(*value) : std::nullopt;
}

Route Route::screen(QString pattern, ScreenBuilder builder, RouteRedirect guard,
                    std::vector<Route> children) {
  Route r;
  r.pattern = std::move(pattern);
  r.guard = std::move(guard);
  r.kind = Kind::screen;
  r.builder = std::move(builder);
  r.children = std::move(children);
  return r;
}

Route Route::withPage(QString pattern, PageTransition page, ScreenBuilder builder, RouteRedirect guard,
                      std::vector<Route> children) {
  Route r = screen(std::move(pattern), std::move(builder), std::move(guard), std::move(children));
  r.kind = Kind::page;
  r.page = page;
  return r;
}

Route Route::redirectOnly(QString pattern, RouteRedirect guard) {
  Route r;
  r.pattern = std::move(pattern);
  r.guard = std::move(guard);
  r.kind = Kind::redirectOnly;
  return r;
}

}  // namespace halvoren::foundation
