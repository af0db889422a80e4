#include "app/features/chat/tab/chat_pane_routes.h"

#include "app/features/chat/archive/chat_archive_screen.h"
#include "app/features/chat/post_composer/channel_post_composer_screen.h"
#include "app/features/chat/post_composer/chat_post_composer_screens.h"

#include <vector>

namespace halvoren {

PaneRouteList chatPaneRoutes(foundation::ProviderContainer& container) {
  foundation::ProviderContainer* c = &container;
  std::vector<PaneRoute> routes;
  routes.push_back(
      PaneRoute{QStringLiteral("/chat/:chatId/compose-post"), [c](const PaneRouteMatch& match) -> QWidget* {
                  bool ok = false;
                  const qint64 id = match.params.value(QStringLiteral("chatId")).toLongLong(&ok);
                  if (!ok) return nullptr;
                  return new ChannelPostComposerScreen(*c, id, channelPostTitleOfExtra(match.extra));
                }});
  routes.push_back(PaneRoute{QStringLiteral("/chats/archive"),
                             [c](const PaneRouteMatch&) -> QWidget* { return new ChatArchiveScreen(*c); }});
  return std::make_shared<const std::vector<PaneRoute>>(std::move(routes));
}

PaneRouteList buildChatPaneRoutes(foundation::Ref& ref) { return chatPaneRoutes(ref.container()); }

}  // namespace halvoren
