// AttendanceMarkState: how one person stands at one meeting in an attendance summary or in the viewer's own
// attendance, read from the wire after trimming and upper-casing; an unknown word is `notMarked`.
//
//   AttendanceMarkState s = parseAttendanceMarkState(u" late "_s);   // late
//
// Pure; any thread.
#pragma once

#include "app/features/groups/domain/attendance_status.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class AttendanceMarkState { present, late, excused, absent, notMarked, notInGroup, notHeld };

AttendanceMarkState parseAttendanceMarkState(const QString& wire);

// The survey status of the same name for present, late, excused and absent; none for the other states.
std::optional<AttendanceStatus> attendanceStatusOf(AttendanceMarkState state);

// "AttendanceMarkState.present", …
QString toString(AttendanceMarkState state);

}  // namespace halvoren
