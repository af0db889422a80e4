// showEventReminderSheet: the event form's "Reminder" sheet: one row per offered offset (at the time of the
// event, 5, 15 and 30 minutes, 1 and 2 hours, 1 and 2 days, 1 week before), the ones already on the form
// ticked. Tapping an unticked row hands its minutes to the pick callback and closes the sheet; a ticked one
// does nothing, so an offset is never added twice.
//
//   co_await showEventReminderSheet(this, QSet<int>(offsets.begin(), offsets.end()),
//                                   [controller](int minutes) { controller->addReminderOffset(minutes); });
//
// Keys: "calendar-reminder-<minutes>". UI thread only.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QSet>

#include <functional>

class QWidget;

namespace halvoren {

// 0, 5, 15, 30, 60, 120, 1440, 2880 and 10080 minutes, in that order.
const QList<int>& eventReminderOffsets();

QCoro::Task<> showEventReminderSheet(QWidget* context, QSet<int> currentOffsets,
                                     std::function<void(int minutes)> onPick);

}  // namespace halvoren
