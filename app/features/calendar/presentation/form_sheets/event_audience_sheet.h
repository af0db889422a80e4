// showEventAudienceSheet: the event form's "Audience" sheet over the form's own controller: "No restrictions",
// "Custom audience" while the event has one, and a searchable list of one source at a time (the workspace's
// named audiences, the ministries, the small groups; a source whose list failed to load is left out).
// Picking a row sets the form's audience and closes the sheet.
//
//   co_await showEventAudienceSheet(container, this, formArgs);
//
// Keys: "calendar-audience-none", "calendar-audience-custom", "calendar-audience-tab-<named|ministries|groups>",
// "calendar-audience-search", "calendar-audience-named-<id>", "calendar-audience-ministry-<id>",
// "calendar-audience-group-<id>". UI thread only; the container outlives the sheet.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

class QWidget;

namespace halvoren {

struct EventFormArgs;

QCoro::Task<> showEventAudienceSheet(foundation::ProviderContainer& container, QWidget* context,
                                     EventFormArgs formArgs);

}  // namespace halvoren
