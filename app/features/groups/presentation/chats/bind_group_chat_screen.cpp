#include "app/features/groups/presentation/chats/bind_group_chat_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/teams/chats/team_chats_inputs.h"
#include "app/features/groups/application/group_chat_actions.h"
#include "app/features/groups/application/group_chats_provider.h"
#include "app/features/groups/presentation/chats/group_chats_chat_rows.h"
#include "app/features/groups/presentation/chats/group_chats_texts.h"
#include "app/l10n/groups_chats_strings.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<std::optional<QString>> bindToGroup(foundation::ProviderContainer& container,
                                                const QWidget* screen, qint64 groupId, qint64 chatId) {
  const GroupsChatsStrings s = GroupsChatsStrings::of(screen);
  std::shared_ptr<GroupChatActions> actions = container.read(groupChatActionsProvider);
  const std::optional<GroupsException> refused = co_await actions->bindChat(groupId, chatId);
  if (!refused) co_return std::nullopt;
  co_return groupChatsBindFailureText(s, *refused);
}

TeamChatBindPort groupBindPort(qint64 groupId) {
  TeamChatBindPort port{.screenKey = u"bind-group-chat-screen"_s,
                        .emptyKey = u"group-chat-bind-empty"_s,
                        .area = u"[GroupChatBind]"_s};
  port.texts = [](const QWidget* screen) {
    const GroupsChatsStrings s = GroupsChatsStrings::of(screen);
    return TeamChatBindTexts{s.groupChatsBindTitle(), s.groupChatsBindEmpty()};
  };
  auto inputs = std::make_shared<TeamChatsInputs<GroupChatLink, ChatListItem>>();
  port.watch = [inputs, groupId](foundation::ConsumerScope& scope, std::function<void()> changed) {
    watchTeamChatsInputs(scope, inputs, groupChatsProvider(groupId), groupChatsChatRowsProvider,
                         std::move(changed));
  };
  port.offers = [inputs] {
    return teamChatOffersOf(
        bindableGroupChats(inputs->chats, inputs->links.value_or(QList<GroupChatLink>())));
  };
  port.bind = [groupId](foundation::ProviderContainer& container, const QWidget* screen, qint64 chatId) {
    return bindToGroup(container, screen, groupId, chatId);
  };
  port.leave = [groupId](foundation::ProviderContainer& container, QWidget* screen) {
    return BackNavigation::popOrGo(container, screen, AppRoutes::groupDetailPath(groupId));
  };
  return port;
}

}  // namespace

QList<ChatListItem> bindableGroupChats(const QList<ChatListItem>& chats, const QList<GroupChatLink>& links) {
  return bindableTeamChats(chats, links,
                           [](const ChatListItem& chat) { return chat.type() == ChatType::PERSONAL; });
}

BindGroupChatScreen::BindGroupChatScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                                         QWidget* parent)
    : TeamChatBindScreen(container, groupBindPort(group->id), parent) {}

}  // namespace halvoren
