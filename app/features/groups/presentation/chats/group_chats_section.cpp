#include "app/features/groups/presentation/chats/group_chats_section.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/teams/chats/team_chats_inputs.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/groups/application/group_chat_actions.h"
#include "app/features/groups/application/group_chats_provider.h"
#include "app/features/groups/presentation/chats/group_chat_opener.h"
#include "app/features/groups/presentation/chats/group_chat_row.h"
#include "app/features/groups/presentation/chats/group_chats_chat_rows.h"
#include "app/features/groups/presentation/chats/group_chats_refresh_step.h"
#include "app/features/groups/presentation/chats/group_chats_texts.h"
#include "app/features/groups/presentation/chats/group_section_header.h"
#include "app/l10n/chat_messages_strings.h"
#include "app/l10n/groups_chats_strings.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<std::optional<QString>> actOnGroupChat(foundation::ProviderContainer& container,
                                                   const QWidget* section, qint64 groupId,
                                                   TeamChatAction action, qint64 linkId) {
  const GroupsChatsStrings s = GroupsChatsStrings::of(section);
  std::shared_ptr<GroupChatActions> actions = container.read(groupChatActionsProvider);
  std::optional<GroupsException> refused;
  switch (action) {
    case TeamChatAction::setDefault:
      refused = co_await actions->setDefaultChat(groupId, linkId);
      break;
    case TeamChatAction::unbind:
      refused = co_await actions->unbindChat(groupId, linkId);
      break;
    case TeamChatAction::remove:
      refused = co_await actions->deleteChat(groupId, linkId);
      break;
  }
  if (!refused) co_return std::nullopt;
  co_return groupChatsFailureText(s, *refused);
}

using GroupChatsInputs = TeamChatsInputs<GroupChatLink, ChatListItem>;

std::optional<QList<TeamChatEntry>> groupChatEntries(const GroupChatsInputs& inputs, const QWidget* section) {
  if (!inputs.links) return std::nullopt;
  const GroupsChatsStrings s = GroupsChatsStrings::of(section);
  const ChatMessagesStrings m = ChatMessagesStrings::of(section);
  return teamChatEntriesOf(*inputs.links, inputs.chats,
                           [&](const GroupChatLink& link, const std::optional<ChatListItem>& chat) {
                             return groupChatRowSubtitle(s, m, link, chat);
                           });
}

TeamChatsSectionTexts groupChatsTexts(const QWidget* section) {
  const GroupsChatsStrings s = GroupsChatsStrings::of(section);
  return TeamChatsSectionTexts{.title = s.groupChatsSectionTitle(),
                               .createButton = s.groupChatsCreateButton(),
                               .menuNew = s.groupChatsMenuNew(),
                               .menuBind = s.groupChatsMenuBind(),
                               .actionSetDefault = s.groupChatsActionSetDefault(),
                               .actionUnbind = s.groupChatsActionUnbind(),
                               .actionDelete = s.groupChatsActionDelete(),
                               .setDefaultDone = s.groupChatsSetDefaultDone(),
                               .unbindTitle = s.groupChatsUnbindTitle(),
                               .unbindText = s.groupChatsUnbindText(),
                               .deleteTitle = s.groupChatsDeleteTitle(),
                               .deleteText = s.groupChatsDeleteText(),
                               .cancel = s.groupChatsCancel(),
                               .mainChip = s.groupChatsMainChip()};
}

TeamChatsSectionPort groupChatsPort(SmallGroupPtr group) {
  const qint64 groupId = group->id;
  TeamChatsSectionPort port{.keyPrefix = u"group"_s,
                            .area = u"[GroupChats]"_s,
                            .canEdit = group->canEdit(),
                            .rowLook = TeamChatRowLook{.keyPrefix = u"group-chat-row"_s}};
  port.destructiveInk = [](const QWidget* w) { return colors(w).destructive; };
  port.texts = groupChatsTexts;
  port.makeHeader = [](QString title, std::optional<qint64> count, QWidget* parent) -> QWidget* {
    auto* header = new GroupSectionHeader(std::move(title), std::nullopt, parent);
    header->setCount(count);
    return header;
  };
  auto inputs = std::make_shared<GroupChatsInputs>();
  port.watch = [inputs, groupId](foundation::ConsumerScope& scope, std::function<void()> changed) {
    watchTeamChatsInputs(scope, inputs, groupChatsProvider(groupId), groupChatsChatRowsProvider,
                         std::move(changed));
  };
  port.entries = [inputs](const QWidget* section) { return groupChatEntries(*inputs, section); };
  port.opener = [](foundation::ProviderContainer& container) {
    return container.read(groupChatOpenerProvider);
  };
  port.refreshAfterChat = [groupId](foundation::ProviderContainer& container) {
    refreshGroupChatsData(container, groupId);
  };
  port.act = [groupId](foundation::ProviderContainer& container, const QWidget* section,
                       TeamChatAction action,
                       qint64 linkId) { return actOnGroupChat(container, section, groupId, action, linkId); };
  port.createLocation = AppRoutes::groupChatCreatePath(groupId);
  port.bindLocation = AppRoutes::groupChatBindPath(groupId);
  port.screenExtra = std::any(std::move(group));
  return port;
}

}  // namespace

QWidget* buildGroupChatsSection(foundation::ProviderContainer& container, SmallGroupPtr group,
                                QWidget* parent) {
  return new GroupChatsSection(container, std::move(group), parent);
}

GroupChatsSection::GroupChatsSection(foundation::ProviderContainer& container, SmallGroupPtr group,
                                     QWidget* parent)
    : TeamChatsSection(container, groupChatsPort(std::move(group)), parent) {}

QCoro::Task<> GroupChatsSection::showChatActions(GroupChatLink link) {
  return TeamChatsSection::showChatActions(teamChatEntryOf(link));
}

QCoro::Task<> GroupChatsSection::runChatAction(GroupChatLink link, ChatAction action) {
  return TeamChatsSection::runChatAction(teamChatEntryOf(link), action);
}

}  // namespace halvoren
