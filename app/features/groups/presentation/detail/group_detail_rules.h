// The decisions of the group page and the members screens, apart from their widgets: who is offered what,
// which text a row or a failure shows. The screens call these; the tests check them as tables.
//
//   if (offersLeaderContact(options.viewerIsLeader, currentUserId, group->leaderUserIds)) addContactButton();
//   row.subtitle = groupMemberSubtitle(strings, member);
//
// Pure functions; any thread (texts come from the strings given).
#pragma once

#include "app/features/groups/domain/group_member.h"
#include "app/features/groups/domain/group_member_candidate.h"
#include "app/features/groups/domain/groups_exception.h"
#include "app/features/groups/domain/small_group.h"

#include "app/core/people/picker_person.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

class GroupsDetailStrings;
class GroupsStrings;

namespace api {
struct GroupPublicCard;
}

// "Message the leader" on the group page: the viewer is no leader — by `viewerIsLeader` when a card said so,
// else by a known current user id that is not among the leader ids — and the group has a leader id.
bool offersLeaderContact(std::optional<bool> viewerIsLeader, std::optional<qint64> currentUserId,
                         const QList<qint64>& leaderUserIds);

// The leader contact of a card's public page: the card's membership is known, the viewer is no leader, and a
// leader has a non-empty first name.
bool offersPublicLeaderContact(const api::GroupPublicCard& card);

// Whether the entry screen shows the card's public page at once: a card whose viewerIsMember is not true.
bool entryShowsPublicCard(const api::GroupPublicCard* card);

// "Wednesday, 19:00 · weekly": the weekday, ", ", the time (empty when absent) and " · weekly"; none without
// a day.
std::optional<QString> groupScheduleText(const GroupsStrings& groups, const GroupsDetailStrings& s,
                                         const SmallGroup& group);
// The reminders row's value: the minutes before the meeting with attendance on, else "Off".
QString groupRemindersText(const GroupsStrings& groups, const GroupsDetailStrings& s,
                           const SmallGroup& group);

// The shown name of a member or responsible: its display name, else "Member".
QString groupPersonShownName(const GroupsDetailStrings& s, const QString& displayName);
// "Group leader", "Guest from another church" or "Member".
QString groupMemberSubtitle(const GroupsDetailStrings& s, const GroupMember& member);
// A member may be removed here by a manager, and never a leader.
bool groupMemberRemovable(bool viewerMayManage, const GroupMember& member);

// The leaders of a roster, in roster order.
QList<GroupMember> groupRosterLeaders(const QList<GroupMember>& roster);

// The add-members picker's entries: the candidates not in the roster (all while the roster is unknown), in
// the server's order, named by their non-blank first and last names, the display title as second line.
QList<PickerPerson> groupCandidatePeople(const QList<GroupMemberCandidate>& candidates,
                                         const std::optional<QList<GroupMember>>& roster);

// The error toast of a failed removal and of a failed add.
QString groupRemoveFailureText(const GroupsDetailStrings& s, const GroupsException& failure);
QString groupAddFailureText(const GroupsDetailStrings& s, const GroupsException& failure);
// The toast after a successful add of `added` people.
QString groupAddSuccessText(const GroupsStrings& groups, const GroupsDetailStrings& s, qsizetype added);

}  // namespace halvoren
