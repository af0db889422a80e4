#include "app/features/groups/domain/attendance_mark_state.h"

namespace halvoren {

using namespace Qt::StringLiterals;

AttendanceMarkState parseAttendanceMarkState(const QString& wire) {
  const QString word = wire.trimmed().toUpper();
  if (word == u"PRESENT") return AttendanceMarkState::present;
  if (word == u"LATE") return AttendanceMarkState::late;
  if (word == u"EXCUSED") return AttendanceMarkState::excused;
  if (word == u"ABSENT") return AttendanceMarkState::absent;
  if (word == u"NOT_IN_GROUP") return AttendanceMarkState::notInGroup;
  if (word == u"NOT_HELD") return AttendanceMarkState::notHeld;
  return AttendanceMarkState::notMarked;
}

std::optional<AttendanceStatus> attendanceStatusOf(AttendanceMarkState state) {
  switch (state) {
    case AttendanceMarkState::present:
      return AttendanceStatus::present;
    case AttendanceMarkState::late:
      return AttendanceStatus::late;
    case AttendanceMarkState::excused:
      return AttendanceStatus::excused;
    case AttendanceMarkState::absent:
      return AttendanceStatus::absent;
    default:
      return std::nullopt;
  }
}

QString toString(AttendanceMarkState state) {
  switch (state) {
    case AttendanceMarkState::present:
      return u"AttendanceMarkState.present"_s;
    case AttendanceMarkState::late:
      return u"AttendanceMarkState.late"_s;
    case AttendanceMarkState::excused:
      return u"AttendanceMarkState.excused"_s;
    case AttendanceMarkState::absent:
      return u"AttendanceMarkState.absent"_s;
    case AttendanceMarkState::notMarked:
      return u"AttendanceMarkState.notMarked"_s;
    case AttendanceMarkState::notInGroup:
      return u"AttendanceMarkState.notInGroup"_s;
    case AttendanceMarkState::notHeld:
      break;
  }
  return u"AttendanceMarkState.notHeld"_s;
}

}  // namespace halvoren
