#include "app/features/ministries/presentation/chats/ministries_chats_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/presentation/chats/bind_ministry_chat_screen.h"
#include "app/features/ministries/presentation/chats/create_ministry_chat_screen.h"
#include "app/features/ministries/presentation/routing/ministry_loader_fallback.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kCreatePattern = u"/ministries/:ministryId/chats/create"_s;
const QString kBindPattern = u"/ministries/:ministryId/chats/bind"_s;

MinistryPtr ministryOf(const std::any& extra) {
  if (const auto* ministry = std::any_cast<MinistryPtr>(&extra)) return *ministry;
  return nullptr;
}

}  // namespace

void registerMinistriesChatsScreens(AppScreenRegistry& registry) {
  registry.add(kCreatePattern,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 MinistryPtr ministry = ministryOf(state.extra);
                 return ministry ? new CreateMinistryChatScreen(container, std::move(ministry)) : nullptr;
               });
  registry.add(kBindPattern,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 MinistryPtr ministry = ministryOf(state.extra);
                 return ministry ? new BindMinistryChatScreen(container, std::move(ministry)) : nullptr;
               });
}

void appendMinistriesChatsPaneRoutes(std::vector<PaneRoute>& routes,
                                     foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{kCreatePattern, [container](const PaneRouteMatch& match) -> QWidget* {
                               if (MinistryPtr ministry = ministryOf(match.extra)) {
                                 return new CreateMinistryChatScreen(*container, std::move(ministry));
                               }
                               return ministryLoaderFallback(container, match);
                             }});
  routes.push_back(PaneRoute{kBindPattern, [container](const PaneRouteMatch& match) -> QWidget* {
                               if (MinistryPtr ministry = ministryOf(match.extra)) {
                                 return new BindMinistryChatScreen(*container, std::move(ministry));
                               }
                               return ministryLoaderFallback(container, match);
                             }});
}

}  // namespace halvoren
