// GroupFormState: the draft of the group form, what the fields show and the messages under them. Changes by
// copies with fields replaced; equal when every field is equal.
//
//   GroupFormState next = controller->state();
//   next.name = u"Alpha"_s;
//
// A value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct SmallGroup;

struct GroupFormState {
  QString name;
  QString description;
  QString address;
  QString nearestMetro;
  // 1 = Monday … 7 = Sunday.
  std::optional<int> dayOfWeek;
  // "HH:MM".
  std::optional<QString> meetingTime;
  // Whether the group's chat is made with the group; read on create only.
  bool autoCreateChat = true;
  bool attendanceEnabled = true;
  // The meeting reminder, minutes before the meeting.
  int reminderOffsetMinutes = 90;
  // The leaders' attendance reminder and its slot.
  bool reminderEnabled = false;
  std::optional<int> reminderDayOfWeek;
  std::optional<QString> reminderTime;
  // A create, update or archive request is running.
  bool submitting = false;
  std::optional<QString> nameError;
  std::optional<QString> submitError;

  // The values of a new group, or those of `group` when one is edited.
  static GroupFormState initial(const SmallGroup* group);

  bool operator==(const GroupFormState&) const = default;
};

// "GroupFormState(name: …, description: …, …, submitError: …)".
QString toString(const GroupFormState& state);

}  // namespace halvoren
