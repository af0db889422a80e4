// GroupFormController: holds the group form's draft (GroupFormState), keeps the attendance reminder's slot in
// step with the meeting schedule, validates the draft and creates, updates or archives the group through
// GroupsRepository. It holds no user texts: the screen passes the messages of its language.
//
//   auto controller = container.read(groupFormControllerProvider(GroupFormKey{group}).notifier());
//   controller->setSchedule(3, u"19:00"_s);
//   SmallGroupPtr saved = co_await controller->submit(fallback, nameRequired, reminderInvalid);
//
// One member per group object (identity, not value: two copies of a group are two forms; none for a new
// group), auto-disposed when no screen watches it, so each opening starts again from the group's values.
// Callers keep their actions disabled while `submitting` is true; the controller does not refuse a second
// request. UI thread only; a request that ends after disposal changes nothing.
#pragma once

#include "app/core/teams/form/team_form_controller.h"
#include "app/features/groups/application/group_form_state.h"
#include "app/features/groups/domain/group_reminder.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/ref.h"

#include "foundation/async/task.h"

#include <QtCore/QHashFunctions>

#include <memory>
#include <optional>

namespace halvoren {

namespace api {
struct CreateGroupRequest;
struct UpdateGroupRequest;
}  // namespace api

struct SmallGroup;
class GroupsException;

struct GroupFormKey {
  std::shared_ptr<const SmallGroup> group;
  // The very same object, or both none.
  bool operator==(const GroupFormKey& other) const { return group.get() == other.group.get(); }
};
inline size_t qHash(const GroupFormKey& key, size_t seed = 0) {
  return ::qHash(reinterpret_cast<quintptr>(key.group.get()), seed);
}

class GroupFormController : public TeamFormController<GroupFormState, SmallGroup> {
 public:
  GroupFormController(foundation::Ref& ref, const GroupFormKey& key);

  void setAddress(const QString& address);
  void setNearestMetro(const QString& nearestMetro);
  // The meeting's day and time; the reminder slot follows the meeting (see realignedReminderSlot).
  void setSchedule(int day, const QString& time);
  // On: keeps a valid slot, else takes the default slot of the schedule when there is one. Off: keeps it.
  void setReminderEnabled(bool enabled);
  // Taken as given: an invalid slot shows under the reminder card and stops Save.
  void setReminderSlot(std::optional<int> day, std::optional<QString> time);
  void setReminderOffset(int minutes);

  // Validates and saves; the saved group, or null with the reason in the state's messages.
  QCoro::Task<std::shared_ptr<const SmallGroup>> submit(QString fallbackMessage, QString nameRequiredMessage,
                                                        QString reminderInvalidMessage);
  // Archives the group being edited; false without one or when refused.
  QCoro::Task<bool> archive(QString fallbackMessage);
};

// The slot of the reminder after the meeting moves to (`day`, `time`): none when the draft has no complete
// slot; the next day again when the reminder was on the day after the old meeting day; the same time on the
// new day when it still comes after the new start; else the default slot of the new schedule.
std::optional<ReminderSlot> realignedReminderSlot(const GroupFormState& before, int day, const QString& time);

// What a create sends: the trimmed texts (empty ones left out), the schedule when set, attendance on and the
// chat switch; never a reminder.
api::CreateGroupRequest groupCreateRequest(const GroupFormState& state);
// What an update of `seed` sends: an address or nearest metro only when it differs from the group's, the
// description when not empty or when the group had one (the empty text clears it), the attendance and reminder settings always, the slot when set.
api::UpdateGroupRequest groupUpdateRequest(const GroupFormState& state, const SmallGroup& seed);

// What the group screens say about a refusal: the server's message when the server answered with one, else
// `fallback` (a transport's own wording is not shown to the user).
QString groupsFailureText(const GroupsException& failure, const QString& fallback);

extern const foundation::NotifierFamily<GroupFormController, GroupFormKey> groupFormControllerProvider;

}  // namespace halvoren
