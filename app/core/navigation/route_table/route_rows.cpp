#include "app/core/navigation/route_table/route_rows.h"

#include "app/core/navigation/route_guards.h"

namespace halvoren {

using foundation::Route;
using foundation::RouteRedirect;
using foundation::RouteState;
using foundation::ScreenBuilder;

RouteRows::RouteRows(foundation::ProviderContainer& container,
                     std::shared_ptr<const AppScreenRegistry> registry)
    : container_(&container), registry_(std::move(registry)) {}

Route RouteRows::screen(const QString& pattern, RouteRedirect guard) {
  return Route::screen(pattern, builderFor(pattern), std::move(guard));
}

Route RouteRows::page(const QString& pattern, foundation::PageTransition pageKind, RouteRedirect guard) {
  return Route::withPage(pattern, pageKind, builderFor(pattern), std::move(guard));
}

Route RouteRows::custom(const QString& pattern, ScreenBuilder builder, RouteRedirect guard) {
  return Route::screen(pattern, std::move(builder), std::move(guard));
}

Route RouteRows::redirectTo(const QString& pattern, QString location) {
  return Route::redirectOnly(pattern, [location = std::move(location)](const RouteState&) {
    return std::optional<QString>(location);
  });
}

ScreenBuilder RouteRows::builderFor(const QString& key) {
  keys_.append(key);
  const AppScreenBuilder* builder = registry_ ? registry_->builder(key) : nullptr;
  if (!builder) return {};
  // The registry is read-only after start-up, so the builder's address stays valid while it is held.
  return [container = container_, registry = registry_, builder](const RouteState& state) -> QWidget* {
    return (*builder)(*container, state);
  };
}

ScreenBuilder RouteRows::choosing(const QStringList& keys, std::function<QString(const RouteState&)> choose) {
  QHash<QString, ScreenBuilder> builders;
  for (const QString& key : keys) {
    if (ScreenBuilder b = builderFor(key)) builders.insert(key, std::move(b));
  }
  if (builders.isEmpty()) return {};
  return [builders = std::move(builders), choose = std::move(choose)](const RouteState& state) -> QWidget* {
    const auto it = builders.constFind(choose(state));
    return it == builders.cend() ? nullptr : it.value()(state);
  };
}

ScreenBuilder RouteRows::onlyIf(ScreenBuilder builder, std::function<bool(const RouteState&)> admit) {
  if (!builder) return {};
  return [builder = std::move(builder), admit = std::move(admit)](const RouteState& state) -> QWidget* {
    return admit(state) ? builder(state) : nullptr;
  };
}

RouteRedirect RouteRows::numericPath(QStringList names, QString fallback) {
  std::vector<RouteRedirect> checks;
  for (const QString& name : names) checks.push_back(RouteGuards::numericPath(name, fallback));
  return [checks = std::move(checks)](const RouteState& s) -> std::optional<QString> {
    for (const RouteRedirect& check : checks) {
      if (auto to = check(s)) return to;
    }
    return std::nullopt;
  };
}

std::function<bool(const std::any&)> RouteRows::extraTest(const char* typeName) const {
  return [registry = registry_, name = QString::fromLatin1(typeName)](const std::any& extra) {
    return registry && registry->extraIs(name, extra);
  };
}

QStringList RouteRows::types(std::initializer_list<const char*> names) {
  QStringList out;
  for (const char* name : names) out.append(QString::fromLatin1(name));
  return out;
}

RouteRedirect RouteRows::extraOfType(QStringList typeNames, QString fallback) const {
  return [registry = registry_, typeNames = std::move(typeNames),
          fallback = std::move(fallback)](const RouteState& s) -> std::optional<QString> {
    for (const QString& type : typeNames) {
      if (registry && registry->extraIs(type, s.extra)) return std::nullopt;
    }
    return fallback;
  };
}

RouteRedirect RouteRows::extraOrText(QStringList typeNames, QString fallback) const {
  return
      [inner = extraOfType(std::move(typeNames), fallback)](const RouteState& s) -> std::optional<QString> {
        if (s.extraAs<QString>()) return std::nullopt;
        return inner(s);
      };
}

RouteRedirect RouteRows::extraOrNumericPath(QString typeName, QString name, QString fallback) const {
  return [registry = registry_, typeName = std::move(typeName), name = std::move(name),
          fallback = std::move(fallback)](const RouteState& s) -> std::optional<QString> {
    if ((registry && registry->extraIs(typeName, s.extra)) || s.intPathParameter(name)) return std::nullopt;
    return fallback;
  };
}

RouteRedirect RouteRows::when(std::function<bool(const RouteState&)> admit,
                              std::function<QString(const RouteState&)> fallback) {
  return [admit = std::move(admit),
          fallback = std::move(fallback)](const RouteState& s) -> std::optional<QString> {
    if (admit(s)) return std::nullopt;
    return fallback(s);
  };
}

}  // namespace halvoren
