#include "app/features/groups/presentation/detail/add_group_members_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/application/group_member_candidates_provider.h"
#include "app/features/groups/application/group_member_management.h"
#include "app/features/groups/presentation/detail/group_detail_rules.h"
#include "app/l10n/groups_detail_strings.h"
#include "app/l10n/groups_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<TeamAddMembersReply> addGroupMembers(foundation::ProviderContainer* container, qint64 groupId,
                                                 QList<qint64> userIds) {
  auto manager = container->read(groupMemberManagerProvider);
  const AddMembersOutcome outcome = co_await manager->addMembers(groupId, std::move(userIds));
  co_return teamAddMembersReply(outcome, [](const QWidget* w, const GroupsException& failure) {
    return groupAddFailureText(GroupsDetailStrings::of(w), failure);
  });
}

TeamAddMembersPort groupAddMembersPort() {
  return TeamAddMembersPort{
      .keyPrefix = QString(),
      .area = u"[GroupMembers]"_s,
      .roster = &groupRosterProvider,
      .candidates = &groupMemberCandidatesProvider,
      .texts =
          [](const QWidget* w) {
            const GroupsDetailStrings s = GroupsDetailStrings::of(w);
            return TeamAddMembersTexts{.title = s.groupDetailAddMembers(),
                                       .add = s.groupDetailAdd(),
                                       .searchHint = s.groupDetailSearchMembers(),
                                       .noPeople = s.groupDetailNoPeople(),
                                       .candidatesFailed = s.groupDetailCandidatesFailed(),
                                       .retry = s.groupDetailRetry()};
          },
      .people = groupCandidatePeople,
      .add = addGroupMembers,
      .addedText =
          [](const QWidget* w, qsizetype added) {
            return groupAddSuccessText(GroupsStrings::of(w), GroupsDetailStrings::of(w), added);
          },
      .membersPath = [](qint64 id) { return AppRoutes::groupMembersPath(id); }};
}

}  // namespace

AddGroupMembersScreen::AddGroupMembersScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                                             QWidget* parent)
    : TeamAddMembersScreen(container, group->id, groupAddMembersPort(), parent) {}

}  // namespace halvoren
