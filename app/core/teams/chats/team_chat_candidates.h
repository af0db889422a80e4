// teamChatCandidates: the people a team's create-chat screen offers — the team's roster (any member record
// with `userId`, `displayName()`, `isLeader`, `isExternalGuest` and `avatarUrl`) without guests from other
// churches, in roster order, leaders and members told apart by their subtitle.
//
//   picker->setPeople(teamChatCandidates(roster, s.leaderSubtitle(), s.memberSubtitle(), s.memberSubtitle()));
//
// Pure; any thread.
#pragma once

#include "app/core/people/picker_person.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

// A member without a name reads `unnamed`.
template <typename Member>
QList<PickerPerson> teamChatCandidates(const QList<Member>& roster, const QString& leaderSubtitle,
                                       const QString& memberSubtitle, const QString& unnamed) {
  QList<PickerPerson> people;
  for (const Member& member : roster) {
    if (member.isExternalGuest) continue;
    const QString name = member.displayName();
    people.append(PickerPerson{.id = member.userId,
                               .name = name.isEmpty() ? unnamed : name,
                               .subtitle = member.isLeader ? leaderSubtitle : memberSubtitle,
                               .avatarUrl = member.avatarUrl});
  }
  return people;
}

}  // namespace halvoren
