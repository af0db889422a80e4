// AttendanceStatus: a member's mark at one meeting as the meeting survey records it, with its wire words.
//
//   std::optional<AttendanceStatus> s = parseAttendanceStatus(entry.status);   // " present " → present
//   request.status = toWire(AttendanceStatus::late);                           // "LATE"
//
// Reading trims and upper-cases the text; no text or another word is no status. Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class AttendanceStatus { present, late, excused, absent };

std::optional<AttendanceStatus> parseAttendanceStatus(const std::optional<QString>& value);

// "PRESENT", "LATE", "EXCUSED", "ABSENT".
QString toWire(AttendanceStatus status);

// "AttendanceStatus.present", …
QString toString(AttendanceStatus status);

}  // namespace halvoren
