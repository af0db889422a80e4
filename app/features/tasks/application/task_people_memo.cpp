#include "app/features/tasks/application/task_people_memo.h"

#include "app/features/tasks/application/task_people_providers.h"

namespace halvoren {

QList<PickerPerson> TaskPeopleMemo::people(const QList<WorkspaceMemberEntity>& members) {
  QHash<qint64, Entry> next;
  next.reserve(members.size());
  QList<PickerPerson> people;
  people.reserve(members.size());
  lastParsed_ = 0;
  for (const WorkspaceMemberEntity& member : members) {
    const auto known = entries_.constFind(member.userId);
    if (known != entries_.cend() && known->payload == member.payload &&
        known->firstName == member.firstName && known->lastName == member.lastName) {
      people.append(known->person);
      next.insert(member.userId, *known);
      continue;
    }
    ++lastParsed_;
    PickerPerson person = taskPickerPerson(member);
    people.append(person);
    next.insert(member.userId, Entry{member.firstName, member.lastName, member.payload, std::move(person)});
  }
  entries_ = std::move(next);
  return people;
}

}  // namespace halvoren
