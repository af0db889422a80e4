// showEventRepeatSheet: the event form's "Repeat" sheet over the form's own controller: the five repeat
// options, under the chosen one its panel (weekday cells Monday first, the day of the month, the weekday and
// week of the month, or the week interval with weekdays), and, for every option but "Never", when the repeat
// ends (never, on a date picked in the kit's date sheet, or after a number of times). Every tap goes to the
// controller at once, so the form behind shows the change too; the sheet stays open until the user closes it.
// The panels, the end section and the occurrences panel open and close with a size animation of 280 ms
// (RepeatPanelReveal, on the widget's clock), and the sheet follows their height frame by frame.
//
//   co_await showEventRepeatSheet(container, this, formArgs);   // formArgs: the key of the form's controller
//
// Keys: "calendar-repeat-<none|weekly|monthlyDate|monthly|customWeekly>", "calendar-weekday-<MONDAY…>",
// "calendar-monthday-<1…31>", "calendar-monthweek-<1…4|last>", "calendar-repeat-interval-dec/-inc",
// "calendar-repeat-end-never/-until/-count", "calendar-repeat-count-dec/-inc"; the reveals
// "calendar-repeat-panel-<option>", "calendar-repeat-ends", "calendar-repeat-count-panel". UI thread only;
// the container outlives the sheet.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

class QWidget;

namespace halvoren {

struct EventFormArgs;

QCoro::Task<> showEventRepeatSheet(foundation::ProviderContainer& container, QWidget* context,
                                   EventFormArgs formArgs);

}  // namespace halvoren
