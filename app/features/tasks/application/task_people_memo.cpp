#include "app/features/tasks/application/task_people_memo.h"

#include "app/features/tasks/application/task_people_providers.h"

namespace halvoren {

QList<PickerPerson> TaskPeopleMemo::people(const QList<WorkspaceMemberEntity>& members) {
  const quint64 call = ++call_;
  QList<PickerPerson> people;
  people.reserve(members.size());
  lastParsed_ = 0;
  qsizetype seen = 0;
  for (const WorkspaceMemberEntity& member : members) {
    auto known = entries_.find(member.userId);
    if (known != entries_.end() && known->seenIn != call) ++seen;
    if (known != entries_.end() && known->payload == member.payload && known->firstName == member.firstName &&
        known->lastName == member.lastName) {
      known->seenIn = call;
      people.append(known->person);
      continue;
    }
    ++lastParsed_;
    PickerPerson person = taskPickerPerson(member);
    people.append(person);
    if (known == entries_.end()) {
      entries_.insert(member.userId,
                      Entry{member.firstName, member.lastName, member.payload, std::move(person), call});
      ++seen;
    } else {
      *known = Entry{member.firstName, member.lastName, member.payload, std::move(person), call};
    }
  }
  // Members who left since the last call.
  if (seen != entries_.size())
    entries_.removeIf([call](const auto& entry) { return entry.value().seenIn != call; });
  return people;
}

}  // namespace halvoren
