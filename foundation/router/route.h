// Route: one row of a router's table — a path pattern, an optional guard, how its page is made, child routes.
// RouteState: what guards and screen builders see of a navigation. PageTransition: the page kind, as data the view
// layer reads when it shows the page.
//
//   Route::screen(u"/tasks/:taskId"_s, [](const RouteState& s) { return new
//   TaskCard(*s.intPathParameter(u"taskId"_s)); },
//                 [](const RouteState& s) -> std::optional<QString> {
//                   if (!s.intPathParameter(u"taskId"_s)) return u"/tasks"_s;   // fallback
//                   return std::nullopt;
//                 });
//   Route::redirectOnly(u"/tasks"_s, [](const RouteState&) { return
//   std::optional<QString>(u"/home?module=tasks"_s); });
//
// Patterns: top-level routes are absolute ("/groups/:groupId"), child routes relative ("ask", ":questionId").
// A ":name" segment matches exactly one non-empty segment; literal segments compare case-sensitively.
// Extras are std::any; read them with extraAs<T>(), which treats an extra of another type as absent.
// Values; routes are built once and never change. UI thread for builders.
#pragma once

#include "foundation/router/router_location.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <any>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace halvoren::foundation {

struct RouteState {
  // Path and query as navigated to (canonical form, see RouterLocation).
  QString location;
  // The path without the query, still percent-encoded.
  QString path;
  // Decoded path parameters of every matched route, by name.
  QHash<QString, QString> pathParameters;
  // Decoded query parameters; the first value of a repeated key.
  QHash<QString, QString> queryParameters;
  std::any extra;
  // Unique per shown page; empty while a navigation is only being resolved.
  QString pageKey;

  template <typename T>
  const T* extraAs() const {
    return std::any_cast<T>(&extra);
  }
  std::optional<QString> pathParameter(const QString& name) const;
  std::optional<QString> queryParameter(const QString& name) const;
  // The parameter parsed as a whole 64-bit number; none when absent or not a number.
  std::optional<qint64> intPathParameter(const QString& name) const;
  std::optional<qint64> intQueryParameter(const QString& name) const;
};

enum class PageKind {
  standard,  // the ordinary page of a screen route
  slide,     // a standard page that the route chose itself (the view layer does not wrap it)
  fade,      // a fading page; when not opaque the page below stays painted
};

struct PageTransition {
  PageKind kind = PageKind::standard;
  bool opaque = true;
  std::optional<QColor> barrierColor;
  std::chrono::milliseconds duration{280};
  std::chrono::milliseconds reverseDuration{220};

  bool operator==(const PageTransition&) const = default;
};

// Returns the location to go to instead, or none to proceed.
using RouteRedirect = std::function<std::optional<QString>(const RouteState&)>;
// Builds the route's screen; the caller takes ownership.
using ScreenBuilder = std::function<QWidget*(const RouteState&)>;

struct Route {
  enum class Kind {
    screen,        // a screen on a standard page (the app may wrap it, e.g. in a width clamp)
    page,          // a screen on a page of the route's own kind (`page`), never wrapped
    redirectOnly,  // no page: its guard must redirect
  };

  QString pattern;
  RouteRedirect guard;
  Kind kind = Kind::screen;
  PageTransition page;
  ScreenBuilder builder;
  std::vector<Route> children;

  static Route screen(QString pattern, ScreenBuilder builder, RouteRedirect guard = {},
                      std::vector<Route> children = {});
  static Route withPage(QString pattern, PageTransition page, ScreenBuilder builder, RouteRedirect guard = {},
                        std::vector<Route> children = {});
  static Route redirectOnly(QString pattern, RouteRedirect guard);
};

}  // namespace halvoren::foundation
