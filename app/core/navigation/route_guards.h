// RouteGuards: the guard shapes the rows of the app's route table use, each falling back to a fixed location.
//
//   Route::screen(u"/tasks/:taskId"_s, build, RouteGuards::numericPath(u"taskId"_s, u"/tasks"_s));
//   Route::screen(u"/auth/password-login"_s, build,
//   RouteGuards::extraOfType<PasswordLoginArgs>(u"/auth/phone"_s)); Route::screen(u"/idea/:ideaId"_s, build,
//   RouteGuards::extraOrNumericPath<Idea>(u"ideaId"_s, u"/home"_s));
//
// Guards never throw: ids are parsed failing soft, extras are tested by type (another type counts as absent).
// Pure; the returned functions run on the UI thread.
#pragma once

#include "foundation/router/route.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class RouteGuards {
 public:
  // The path parameter `name` must be a whole 64-bit number.
  static foundation::RouteRedirect numericPath(QString name, QString fallback) {
    return [name = std::move(name), fallback = std::move(fallback)](const foundation::RouteState& s) {
      return s.intPathParameter(name) ? std::nullopt : std::optional<QString>(fallback);
    };
  }
  // The query parameter `name` must be a whole 64-bit number.
  static foundation::RouteRedirect numericQuery(QString name, QString fallback) {
    return [name = std::move(name), fallback = std::move(fallback)](const foundation::RouteState& s) {
      return s.intQueryParameter(name) ? std::nullopt : std::optional<QString>(fallback);
    };
  }
  template <typename T>
  static foundation::RouteRedirect extraOfType(QString fallback) {
    return [fallback = std::move(fallback)](const foundation::RouteState& s) {
      return s.extraAs<T>() ? std::nullopt : std::optional<QString>(fallback);
    };
  }
  // Passes with an extra of type T, or else with a numeric path parameter `name`.
  template <typename T>
  static foundation::RouteRedirect extraOrNumericPath(QString name, QString fallback) {
    return [name = std::move(name), fallback = std::move(fallback)](const foundation::RouteState& s) {
      if (s.extraAs<T>() || s.intPathParameter(name)) return std::optional<QString>();
      return std::optional<QString>(fallback);
    };
  }
};

}  // namespace halvoren
