// ministryLoaderFallback: the page of the ministry a pane location names ("/ministries/<id>/..."), loaded by
// its id — what the ministries pane shows for a sub-screen (edit form, chat creation, linking) opened without
// its Ministry extra, so that such a screen never opens without its ministry.
//
//   if (MinistryPtr ministry = ministryOf(match.extra)) return new MinistryFormScreen(*container, ministry);
//   return ministryLoaderFallback(container, match);
//
// Null when the id is not a decimal integer or no loader screen is registered. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"

#include "foundation/di/provider_container.h"

class QWidget;

namespace halvoren {

QWidget* ministryLoaderFallback(foundation::ProviderContainer* container, const PaneRouteMatch& match);

}  // namespace halvoren
