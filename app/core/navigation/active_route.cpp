#include "app/core/navigation/active_route.h"

#include "app/core/navigation/app_router.h"
#include "foundation/router/router_location.h"

namespace halvoren {

std::optional<qint64> parseActiveChatId(const QString& location) {
  const QString path = foundation::RouterLocation::parse(location).path;
  static const QString prefix = QStringLiteral("/chat/");
  if (!path.startsWith(prefix)) return std::nullopt;
  const QString rest = path.mid(prefix.size());
  if (rest.isEmpty() || rest.contains(u'/')) return std::nullopt;
  return foundation::parseWholeNumber(rest);
}

void HomePaneChat::show(const void* pane, std::optional<qint64> chatId) {
  shown_.removeIf([pane](const std::pair<const void*, qint64>& entry) { return entry.first == pane; });
  if (chatId) shown_.append({pane, *chatId});
  setState(shown_.isEmpty() ? std::nullopt : std::optional<qint64>(shown_.last().second));
}

ActiveRoute::ActiveRoute(foundation::Ref& ref) : StateNotifier(std::nullopt) {
  const auto router = ref.watch(appRouterProvider);
  homePaneChat_ = ref.watch(homePaneChatProvider);
  location_ = router->location();
  update();
  // The subscription ends with this notifier, which a rebuild of the router replaces.
  subscription_ = router->locationChanged().listen([this](const QString& location) {
    location_ = location;
    update();
  });
}

void ActiveRoute::update() {
  if (const auto routed = parseActiveChatId(location_)) {
    setState(routed);
    return;
  }
  const bool homeOnTop = foundation::RouterLocation::parse(location_).path == QStringLiteral("/home");
  setState(homeOnTop ? homePaneChat_ : std::nullopt);
}

const foundation::NotifierProvider<HomePaneChat> homePaneChatProvider =
    foundation::NotifierProvider<HomePaneChat>::keepAlive(QStringLiteral("homePaneChatProvider"));

const foundation::NotifierProvider<ActiveRoute> activeRouteProvider =
    foundation::NotifierProvider<ActiveRoute>::keepAlive(QStringLiteral("activeRouteProvider"));

}  // namespace halvoren
