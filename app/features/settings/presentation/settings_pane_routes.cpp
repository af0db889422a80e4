#include "app/features/settings/presentation/settings_pane_routes.h"

#include "app/core/navigation/screens/app_screen_registry.h"

#include <QtCore/QUrlQuery>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// What the router's builder would receive for the same location.
foundation::RouteState routeStateOf(const PaneRouteMatch& match) {
  foundation::RouteState state;
  state.location = match.uri.toString(QUrl::FullyEncoded);
  state.path = match.uri.path(QUrl::FullyEncoded);
  state.pathParameters = match.params;
  const QUrlQuery query(match.uri);
  for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
    if (!state.queryParameters.contains(key)) state.queryParameters.insert(key, value);
  }
  state.extra = match.extra;
  return state;
}

}  // namespace

const QStringList& settingsPanePatterns() {
  static const QStringList patterns = {
      u"/settings/qr"_s,
      u"/settings/edit"_s,
      u"/settings/username"_s,
      u"/settings/bio"_s,
      u"/settings/profile"_s,
      u"/settings/language"_s,
      u"/settings/appearance"_s,
      u"/settings/devices"_s,
      u"/settings/chat-folders"_s,
      u"/settings/chat-folders/edit"_s,
      u"/settings/privacy"_s,
      u"/settings/blocked-users"_s,
      u"/settings/security"_s,
      u"/settings/security/password"_s,
      u"/settings/process-notifications"_s,
      u"/settings/subscription"_s,
      u"/settings/updates"_s,
      u"/settings/storage"_s,
      u"/settings/storage/autoload"_s,
      u"/settings/storage/files/:workspaceId"_s,
      u"/settings/family"_s,
      u"/settings/family/child"_s,
      u"/settings/delete-account"_s,
  };
  return patterns;
}

PaneRouteList orderSettingsPaneRoutes(const std::vector<PaneRoute>& contributed,
                                      std::shared_ptr<const AppScreenRegistry> registry,
                                      foundation::ProviderContainer* container) {
  requirePaneRoutesListed(u"settings"_s, settingsPanePatterns(), contributed);
  auto routes = std::make_shared<std::vector<PaneRoute>>();
  for (const QString& pattern : settingsPanePatterns()) {
    const auto own = std::find_if(contributed.begin(), contributed.end(),
                                  [&](const PaneRoute& route) { return route.pattern == pattern; });
    if (own != contributed.end()) {
      routes->push_back(*own);
      continue;
    }
    if (registry && registry->hasScreen(pattern)) {
      routes->push_back(
          PaneRoute{pattern, [registry, container, pattern](const PaneRouteMatch& match) -> QWidget* {
                      const AppScreenBuilder* build = registry->builder(pattern);
                      return build ? (*build)(*container, routeStateOf(match)) : nullptr;
                    }});
    }
  }
  return routes;
}

}  // namespace halvoren
