// showEventCalendarPickerSheet: the event form's "Calendar" sheet. The calendars the member may create events
// in come first, each a row with its colour dot that picks it and closes the sheet; the others follow dimmed
// and only explain, with an info toast, that no event can be created there. A footnote under the list names
// the dimmed ones when there are any.
//
//   co_await showEventCalendarPickerSheet(this, calendars,
//                                         [controller](qint64 id) { controller->setCalendar(id); },
//                                         state.calendarId, writableIds);
//
// Keys: "calendar-picker-<id>", "calendar-picker-readonly-<id>", "calendar-picker-footnote". Completes when the
// sheet closes. UI thread only; the pick callback runs while the sheet is still open.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QSet>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

struct Calendar;

// The order the sheet lists `calendars` in: the writable ones first, then the rest, each as given.
QList<Calendar> calendarPickerOrder(const QList<Calendar>& calendars, const QSet<qint64>& writableIds);

QCoro::Task<> showEventCalendarPickerSheet(QWidget* context, QList<Calendar> calendars,
                                           std::function<void(qint64 calendarId)> onPick,
                                           std::optional<qint64> currentCalendarId, QSet<qint64> writableIds);

}  // namespace halvoren
