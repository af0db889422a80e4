#include "app/features/groups/application/group_form_state.h"

#include "app/features/groups/domain/small_group.h"

#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString stateText(const std::optional<QString>& value) { return value ? *value : u"null"_s; }
QString stateNumber(const std::optional<int>& value) { return value ? QString::number(*value) : u"null"_s; }
QString stateFlag(bool value) { return value ? u"true"_s : u"false"_s; }
std::optional<int> stateWeekday(const std::optional<qint64>& value) {
  return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

}  // namespace

GroupFormState GroupFormState::initial(const SmallGroup* group) {
  GroupFormState state;
  if (!group) return state;
  state.name = group->name;
  state.description = group->description.value_or(QString());
  state.address = group->address.value_or(QString());
  state.nearestMetro = group->nearestMetro.value_or(QString());
  state.dayOfWeek = stateWeekday(group->dayOfWeek);
  state.meetingTime = group->meetingTime;
  state.attendanceEnabled = group->attendanceEnabled;
  state.reminderOffsetMinutes = static_cast<int>(group->reminderOffsetMinutes);
  state.reminderEnabled = group->reminderEnabled;
  state.reminderDayOfWeek = stateWeekday(group->reminderDayOfWeek);
  state.reminderTime = group->reminderTime;
  return state;
}

QString toString(const GroupFormState& s) {
  const QStringList pairs = {
      u"name: "_s + s.name,
      u"description: "_s + s.description,
      u"address: "_s + s.address,
      u"nearestMetro: "_s + s.nearestMetro,
      u"dayOfWeek: "_s + stateNumber(s.dayOfWeek),
      u"meetingTime: "_s + stateText(s.meetingTime),
      u"autoCreateChat: "_s + stateFlag(s.autoCreateChat),
      u"attendanceEnabled: "_s + stateFlag(s.attendanceEnabled),
      u"reminderOffsetMinutes: "_s + QString::number(s.reminderOffsetMinutes),
      u"reminderEnabled: "_s + stateFlag(s.reminderEnabled),
      u"reminderDayOfWeek: "_s + stateNumber(s.reminderDayOfWeek),
      u"reminderTime: "_s + stateText(s.reminderTime),
      u"submitting: "_s + stateFlag(s.submitting),
      u"nameError: "_s + stateText(s.nameError),
      u"submitError: "_s + stateText(s.submitError),
  };
  return u"GroupFormState("_s + pairs.join(u", "_s) + u')';
}

}  // namespace halvoren
