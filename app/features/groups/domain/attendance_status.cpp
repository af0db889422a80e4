#include "app/features/groups/domain/attendance_status.h"

namespace halvoren {

using namespace Qt::StringLiterals;

std::optional<AttendanceStatus> parseAttendanceStatus(const std::optional<QString>& value) {
  if (!value) return std::nullopt;
  const QString word = value->trimmed().toUpper();
  for (const AttendanceStatus status : {AttendanceStatus::present, AttendanceStatus::late,
                                        AttendanceStatus::excused, AttendanceStatus::absent}) {
    if (word == toWire(status)) return status;
  }
  return std::nullopt;
}

QString toWire(AttendanceStatus status) {
  switch (status) {
    case AttendanceStatus::present:
      return u"PRESENT"_s;
    case AttendanceStatus::late:
      return u"LATE"_s;
    case AttendanceStatus::excused:
      return u"EXCUSED"_s;
    case AttendanceStatus::absent:
      break;
  }
  return u"ABSENT"_s;
}

QString toString(AttendanceStatus status) {
  switch (status) {
    case AttendanceStatus::present:
      return u"AttendanceStatus.present"_s;
    case AttendanceStatus::late:
      return u"AttendanceStatus.late"_s;
    case AttendanceStatus::excused:
      return u"AttendanceStatus.excused"_s;
    case AttendanceStatus::absent:
      break;
  }
  return u"AttendanceStatus.absent"_s;
}

}  // namespace halvoren
