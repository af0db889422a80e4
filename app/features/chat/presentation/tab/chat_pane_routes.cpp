#include "app/features/chat/presentation/tab/chat_pane_routes.h"

#include "app/features/chat/presentation/archive/chat_archive_screen.h"
#include "app/features/chat/presentation/channel_info/channel_info_screen.h"
#include "app/features/chat/presentation/channel_info/channel_subscribers_screen.h"
#include "app/features/chat/presentation/group_info/add_participants_screen.h"
#include "app/features/chat/presentation/group_info/group_info_screen.h"
#include "app/features/chat/presentation/group_info/participant_capabilities_screen.h"
#include "app/features/chat/presentation/post_composer/channel_post_composer_screen.h"
#include "app/features/chat/presentation/post_composer/chat_post_composer_screens.h"

#include <vector>

namespace halvoren {

namespace {

// A path parameter as an integer; none when it is not one.
std::optional<qint64> chatPaneId(const PaneRouteMatch& match, const QString& name) {
  bool ok = false;
  const qint64 id = match.params.value(name).toLongLong(&ok);
  return ok ? std::optional<qint64>(id) : std::nullopt;
}

}  // namespace

PaneRouteList chatPaneRoutes(foundation::ProviderContainer& container) {
  foundation::ProviderContainer* c = &container;
  std::vector<PaneRoute> routes;
  // The information screens of group chats and channels.
  routes.push_back(PaneRoute{QStringLiteral("/chat/:chatId/info"), [c](const PaneRouteMatch& m) -> QWidget* {
                               const auto id = chatPaneId(m, QStringLiteral("chatId"));
                               return id ? new GroupInfoScreen(*c, *id) : nullptr;
                             }});
  routes.push_back(
      PaneRoute{QStringLiteral("/chat/:chatId/channel"), [c](const PaneRouteMatch& m) -> QWidget* {
                  const auto id = chatPaneId(m, QStringLiteral("chatId"));
                  return id ? new ChannelInfoScreen(*c, *id) : nullptr;
                }});
  routes.push_back(
      PaneRoute{QStringLiteral("/chat/:chatId/subscribers"), [c](const PaneRouteMatch& m) -> QWidget* {
                  const auto id = chatPaneId(m, QStringLiteral("chatId"));
                  return id ? new ChannelSubscribersScreen(*c, *id) : nullptr;
                }});
  routes.push_back(PaneRoute{QStringLiteral("/chat/:chatId/participants/:userId/capabilities"),
                             [c](const PaneRouteMatch& m) -> QWidget* {
                               const auto chatId = chatPaneId(m, QStringLiteral("chatId"));
                               const auto userId = chatPaneId(m, QStringLiteral("userId"));
                               return chatId && userId
                                          ? new ParticipantCapabilitiesScreen(*c, *chatId, *userId)
                                          : nullptr;
                             }});
  routes.push_back(
      PaneRoute{QStringLiteral("/chat/:chatId/info/add"), [c](const PaneRouteMatch& m) -> QWidget* {
                  const auto id = chatPaneId(m, QStringLiteral("chatId"));
                  return id ? new AddParticipantsScreen(*c, *id) : nullptr;
                }});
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
