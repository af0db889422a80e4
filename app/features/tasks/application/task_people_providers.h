// The people and places the task screens name, from the local mirrors of the active workspace:
// - taskMemberDirectoryProvider: user id → PickerPerson, for names and avatars on task cards;
// - taskAssigneeCandidatesProvider: the members a task can be given to, in the members table's order
//   (first name, last name, user id);
// - taskGroupNamesProvider, taskMinistryNamesProvider: small group and ministry id → name, for the scope
//   of a task row.
//
//   const auto people = ref.watch(taskMemberDirectoryProvider);   // AsyncValue<QHash<qint64, PickerPerson>>
//   const PickerPerson anna = taskPickerPerson(memberRow);        // "Anna Petrova", her title and avatar
//
// The directory and the assignee list share taskPeopleMemoProvider, so that a change of the member mirror
// parses each changed member once.
//
// They follow the local tables and never ask the server; not signed in with a workspace, each gives its
// empty value at once. All auto-dispose. UI thread only.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/core/storage/db/tables/app_workspace_members.h"

#include "foundation/di/provider.h"
#include "foundation/di/stream_provider.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren {

class TaskPeopleMemo;

// A member as the people picker shows them: the first name, then the last name when there is one; the
// member's display title as subtitle and avatar address from the stored member record (none when the record
// does not hold them as text).
PickerPerson taskPickerPerson(const WorkspaceMemberEntity& member);

extern const foundation::Provider<std::shared_ptr<TaskPeopleMemo>> taskPeopleMemoProvider;

foundation::Stream<QHash<qint64, PickerPerson>> watchTaskMemberDirectory(foundation::Ref& ref);
extern const foundation::StreamProvider<QHash<qint64, PickerPerson>> taskMemberDirectoryProvider;

foundation::Stream<QList<PickerPerson>> watchTaskAssigneeCandidates(foundation::Ref& ref);
extern const foundation::StreamProvider<QList<PickerPerson>> taskAssigneeCandidatesProvider;

foundation::Stream<QHash<qint64, QString>> watchTaskGroupNames(foundation::Ref& ref);
extern const foundation::StreamProvider<QHash<qint64, QString>> taskGroupNamesProvider;

foundation::Stream<QHash<qint64, QString>> watchTaskMinistryNames(foundation::Ref& ref);
extern const foundation::StreamProvider<QHash<qint64, QString>> taskMinistryNamesProvider;

}  // namespace halvoren
