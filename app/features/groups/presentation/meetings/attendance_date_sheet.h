// AttendanceDateSheet: "Which date to mark?": the group's recent meeting days (suggestedMeetingDates), today
// labelled "Today", and "Another date", which opens the date picker limited to the last five years up to
// today.
//
//   std::optional<QDate> day = co_await AttendanceDateSheet::show(this, group->dayOfWeek, clock->now());
//
// Rows are keyed "attendance-date-YYYY-MM-DD" and "attendance-date-other". Closing the sheet or the picker
// gives no date. UI thread only; the awaiting coroutine checks its own lifetime after the await.
#pragma once

#include "foundation/async/task.h"
#include "foundation/time/date_time.h"

#include <QtCore/QDate>

#include <optional>

class QWidget;

namespace halvoren {

class AttendanceDateSheet {
 public:
  static QCoro::Task<std::optional<QDate>> show(QWidget* context, std::optional<qint64> dayOfWeek,
                                                foundation::DateTime now);
  // The sheet's body for `dates` (what show() opens); a tap closes the sheet with the date, or with no date for
  // "Another date".
  static QWidget* buildBody(QWidget* sheet, const QList<QDate>& dates, QDate today);
};

// What the date sheet closes with: a date, or none for "Another date".
struct AttendanceDateChoice {
  std::optional<QDate> date;
};

}  // namespace halvoren
