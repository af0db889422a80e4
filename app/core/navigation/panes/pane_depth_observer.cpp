#include "app/core/navigation/panes/pane_depth_observer.h"

#include "app/core/navigation/panes/pane_navigator_controller.h"

namespace halvoren {

PaneDepthObserver::PaneDepthObserver(PaneNavigatorController* controller) : controller_(controller) {}

void PaneDepthObserver::didPush(bool hasPageBelow) {
  if (hasPageBelow && controller_) controller_->recount(+1);
}

void PaneDepthObserver::didPop(bool hasPageBelow) {
  if (hasPageBelow && controller_) controller_->recount(-1);
}

}  // namespace halvoren
