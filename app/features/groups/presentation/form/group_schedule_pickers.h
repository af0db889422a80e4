// The pickers behind the group form's schedule row: a sheet of the seven weekdays, then a sheet that takes a
// time of day (GroupTimeEntry).
//
//   std::optional<int> day = co_await pickGroupWeekday(this, current);
//   std::optional<int> minutes = co_await pickGroupTimeOfDay(this, title, 19 * 60);
//
// Each completes with nothing when its sheet is closed without a choice. UI thread only; the caller checks
// its own lifetime after each await.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

// Rows keyed "group-form-day-1" … "group-form-day-7" with the full weekday names, Monday first.
QCoro::Task<std::optional<int>> pickGroupWeekday(QPointer<QWidget> context, std::optional<int> current);

// Minutes since midnight, starting at `initialMinutes`.
QCoro::Task<std::optional<int>> pickGroupTimeOfDay(QPointer<QWidget> context, QString title,
                                                   int initialMinutes);

}  // namespace halvoren
