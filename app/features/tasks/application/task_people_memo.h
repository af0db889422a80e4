// TaskPeopleMemo: the workspace's members as picker people, each member's stored record parsed once. The
// member mirror emits its whole table on every change; the task screens' directory and assignee list both
// read it, so without the memo every emission parsed every member's JSON twice.
//
//   auto memo = std::make_shared<TaskPeopleMemo>();
//   QList<PickerPerson> people = memo->people(members);   // parses only rows that changed since last time
//
// It keeps exactly the members of the last call: a member who left is forgotten. UI thread only.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/core/storage/db/tables/app_workspace_members.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

class TaskPeopleMemo {
 public:
  // The people of `members`, in their order. A row whose names and record equal those of the previous call
  // keeps the person made then.
  QList<PickerPerson> people(const QList<WorkspaceMemberEntity>& members);

  // How many rows the last call parsed (the others came from the memo).
  int lastParsed() const { return lastParsed_; }

 private:
  struct Entry {
    QString firstName;
    std::optional<QString> lastName;
    QString payload;
    PickerPerson person;
    // The call that last saw this member; the others are forgotten at the end of a call.
    quint64 seenIn = 0;
  };
  // Updated in place: a change of one member touches one entry, not a copy of all of them.
  QHash<qint64, Entry> entries_;
  quint64 call_ = 0;
  int lastParsed_ = 0;
};

}  // namespace halvoren
