#include "app/features/groups/presentation/chats/create_group_chat_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/teams/chats/team_chat_candidates.h"
#include "app/features/groups/application/group_chat_actions.h"
#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/presentation/chats/group_chats_texts.h"
#include "app/features/groups/presentation/chats/group_section_header.h"
#include "app/l10n/groups_chats_strings.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<std::optional<QString>> createGroupChat(foundation::ProviderContainer& container,
                                                    const QWidget* screen, qint64 groupId, bool includeSelf,
                                                    QList<qint64> participants, QString title) {
  const GroupsChatsStrings s = GroupsChatsStrings::of(screen);
  std::shared_ptr<GroupChatActions> actions = container.read(groupChatActionsProvider);
  const CreateChatOutcome made =
      co_await actions->createChat(groupId, includeSelf, std::move(participants), std::move(title));
  if (!made.failure) co_return std::nullopt;
  co_return groupChatsCreateFailureText(s, *made.failure);
}

TeamChatCreatePort groupCreatePort(qint64 groupId) {
  TeamChatCreatePort port{.keyPrefix = u"group"_s, .area = u"[GroupChatCreate]"_s};
  port.texts = [](const QWidget* screen) {
    const GroupsChatsStrings s = GroupsChatsStrings::of(screen);
    return TeamChatCreateTexts{.title = s.groupChatsCreateTitle(),
                               .createButton = s.groupChatsCreateButton(),
                               .nameLabel = s.groupChatsNameLabel(),
                               .joinChat = s.groupChatsJoinChat(),
                               .participants = s.groupChatsParticipants(),
                               .searchHint = s.groupChatsSearchHint(),
                               .noPeople = s.groupChatsNoPeople(),
                               .nameRequired = s.groupChatsNameRequired()};
  };
  port.makeHeader = [](QString title, QWidget* parent) -> QWidget* {
    return new GroupSectionHeader(std::move(title), std::nullopt, parent);
  };
  port.setHeaderCount = [](QWidget* header, std::optional<qint64> count) {
    static_cast<GroupSectionHeader*>(header)->setCount(count);
  };
  port.watchCandidates = [groupId](foundation::ConsumerScope& scope, const QWidget* screen,
                                   std::function<void(std::optional<QList<PickerPerson>>)> shown) {
    scope.watch(
        groupRosterProvider(groupId), [screen, shown](const foundation::AsyncValue<QList<GroupMember>>& v) {
          const QList<GroupMember>* members = v.valueOrNull();
          if (!members) return shown(std::nullopt);
          const GroupsChatsStrings s = GroupsChatsStrings::of(screen);
          shown(groupChatCandidates(*members, s.groupChatsLeaderSubtitle(), s.groupChatsMemberSubtitle()));
        });
  };
  port.create = [groupId](foundation::ProviderContainer& container, const QWidget* screen, bool includeSelf,
                          QList<qint64> participants, QString title) {
    return createGroupChat(container, screen, groupId, includeSelf, std::move(participants),
                           std::move(title));
  };
  port.leave = [groupId](foundation::ProviderContainer& container, QWidget* screen) {
    return BackNavigation::popOrGo(container, screen, AppRoutes::groupDetailPath(groupId));
  };
  return port;
}

}  // namespace

QList<PickerPerson> groupChatCandidates(const QList<GroupMember>& roster, const QString& leaderSubtitle,
                                        const QString& memberSubtitle) {
  return teamChatCandidates(roster, leaderSubtitle, memberSubtitle, memberSubtitle);
}

CreateGroupChatScreen::CreateGroupChatScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                                             QWidget* parent)
    : TeamChatCreateScreen(container, groupCreatePort(group->id), parent) {}

}  // namespace halvoren
