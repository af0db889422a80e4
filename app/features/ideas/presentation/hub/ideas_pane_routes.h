// The ideas pane's route table: the idea locations that open inside the ideas module's detail pane, in a fixed
// order built from what the screen folders contribute: "/idea/submit" (the submission form), then
// "/idea/board/:itemId" (a card), then "/idea/:ideaId" (a submission), so that "submit" is never read as a
// submission's id. A pattern nobody contributes is left out; one contributed outside the list throws
// (orderPaneRoutes).
//
//   std::vector<PaneRoute> contributed;
//   appendIdeasBoardItemPaneRoutes(contributed, &container);
//   PaneRouteList table = orderIdeasPaneRoutes(contributed);
//
// Built once at start-up; the builders run on the UI thread.
#pragma once

#include "app/core/navigation/panes/pane_route.h"

#include <QtCore/QStringList>

#include <vector>

namespace halvoren {

const QStringList& ideasPanePatterns();

PaneRouteList orderIdeasPaneRoutes(const std::vector<PaneRoute>& contributed);

}  // namespace halvoren
