#include "app/features/groups/presentation/detail/group_detail_rules.h"

#include "app/l10n/groups_detail_strings.h"
#include "app/l10n/groups_strings.h"

#include "halvoren_api/model/groups_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

bool offersLeaderContact(std::optional<bool> viewerIsLeader, std::optional<qint64> currentUserId,
                         const QList<qint64>& leaderUserIds) {
  if (leaderUserIds.isEmpty()) return false;
  if (viewerIsLeader) return !*viewerIsLeader;
  return currentUserId && !leaderUserIds.contains(*currentUserId);
}

bool offersPublicLeaderContact(const api::GroupPublicCard& card) {
  if (!card.viewerIsMember) return false;
  if (card.viewerIsLeader.value_or(false)) return false;
  for (const QString& name : card.leaderFirstNames) {
    if (!name.isEmpty()) return true;
  }
  return false;
}

bool entryShowsPublicCard(const api::GroupPublicCard* card) {
  return card && !card->viewerIsMember.value_or(false);
}

std::optional<QString> groupScheduleText(const GroupsStrings& groups, const GroupsDetailStrings& s,
                                         const SmallGroup& group) {
  if (!group.dayOfWeek) return std::nullopt;
  return groups.groupsWeekdayFull(QString::number(*group.dayOfWeek)) + u", "_s +
         group.meetingTime.value_or(QString()) + s.groupDetailWeekly();
}

QString groupRemindersText(const GroupsStrings& groups, const GroupsDetailStrings& s,
                           const SmallGroup& group) {
  if (!group.attendanceEnabled) return s.groupDetailRemindersOff();
  return groups.groupsRemindersValue(group.reminderOffsetMinutes);
}

QString groupPersonShownName(const GroupsDetailStrings& s, const QString& displayName) {
  return displayName.isEmpty() ? s.groupDetailMember() : displayName;
}

QString groupMemberSubtitle(const GroupsDetailStrings& s, const GroupMember& member) {
  if (member.isLeader) return s.groupDetailGroupLeader();
  if (member.isExternalGuest) return s.groupDetailExternalGuest();
  return s.groupDetailMember();
}

bool groupMemberRemovable(bool viewerMayManage, const GroupMember& member) {
  return viewerMayManage && !member.isLeader;
}

QList<GroupMember> groupRosterLeaders(const QList<GroupMember>& roster) {
  QList<GroupMember> leaders;
  for (const GroupMember& member : roster) {
    if (member.isLeader) leaders.append(member);
  }
  return leaders;
}

QList<PickerPerson> groupCandidatePeople(const QList<GroupMemberCandidate>& candidates,
                                         const std::optional<QList<GroupMember>>& roster) {
  QSet<qint64> inGroup;
  if (roster) {
    for (const GroupMember& member : *roster) inGroup.insert(member.userId);
  }
  QList<PickerPerson> people;
  for (const GroupMemberCandidate& candidate : candidates) {
    if (inGroup.contains(candidate.userId)) continue;
    people.append(PickerPerson{.id = candidate.userId,
                               .name = candidate.displayName(),
                               .subtitle = candidate.displayTitle,
                               .avatarUrl = candidate.avatarUrl});
  }
  return people;
}

namespace {

QString groupFailureFallback(const GroupsDetailStrings& s, const GroupsException& failure) {
  if (failure.message() && !failure.message()->isEmpty()) return *failure.message();
  return s.groupDetailConnection();
}

}  // namespace

QString groupRemoveFailureText(const GroupsDetailStrings& s, const GroupsException& failure) {
  switch (failure.reason()) {
    case GroupsErrorReason::memberIsLeader:
      return s.groupDetailMemberIsLeader();
    case GroupsErrorReason::lastOwner:
      return s.groupDetailLastOwner();
    default:
      return groupFailureFallback(s, failure);
  }
}

QString groupAddFailureText(const GroupsDetailStrings& s, const GroupsException& failure) {
  switch (failure.reason()) {
    case GroupsErrorReason::noChat:
      return s.groupDetailNoChat();
    case GroupsErrorReason::participantNotEligible:
      return s.groupDetailNotEligible();
    default:
      return groupFailureFallback(s, failure);
  }
}

QString groupAddSuccessText(const GroupsStrings& groups, const GroupsDetailStrings& s, qsizetype added) {
  if (added == 0) return s.groupDetailAllAlreadyIn();
  return groups.groupsAddMembersSuccess(added);
}

}  // namespace halvoren
