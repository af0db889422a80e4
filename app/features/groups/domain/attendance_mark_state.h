// AttendanceMarkState: how one person stands at one meeting in an attendance summary or in the viewer's own
// attendance, read from the wire after trimming and upper-casing; an unknown word is `notMarked`.
//
//   AttendanceMarkState s = parseAttendanceMarkState(u" late "_s);   // late
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class AttendanceMarkState { present, late, excused, absent, notMarked, notInGroup, notHeld };

AttendanceMarkState parseAttendanceMarkState(const QString& wire);

// "AttendanceMarkState.present", …
QString toString(AttendanceMarkState state);

}  // namespace halvoren
