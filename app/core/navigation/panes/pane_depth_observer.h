// PaneDepthObserver: keeps a pane controller's depth from the navigations of its pane navigator. A page
// pushed over another counts +1 (the pane's first page does not), a page popped or removed from above another
// counts −1, a replacement counts nothing.
//
//   PaneDepthObserver observer(controller);
//   observer.didPush(/*hasPageBelow=*/true);
//
// UI thread only. Holds the controller weakly.
#pragma once

#include <QtCore/QPointer>

namespace halvoren {

class PaneNavigatorController;

class PaneDepthObserver {
 public:
  explicit PaneDepthObserver(PaneNavigatorController* controller);

  void didPush(bool hasPageBelow);
  void didPop(bool hasPageBelow);
  void didRemove(bool hasPageBelow) { didPop(hasPageBelow); }
  void didReplace() {}

 private:
  QPointer<PaneNavigatorController> controller_;
};

}  // namespace halvoren
