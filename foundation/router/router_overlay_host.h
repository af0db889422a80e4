// RouterOverlayHost: the root overlay that the view showing the router's pages offers to the rest of the app
// (search overlay, banners, dialogs laid over every page). The router only carries it: the root view attaches
// itself when it is mounted and detaches when it goes.
//
//   router.attachOverlayHost(this);                         // in the root view
//   if (auto* host = router.overlayHost()) host->insertOverlay(banner);
//
// UI thread only. The host outlives its attachment.
#pragma once

class QWidget;

namespace halvoren::foundation {

class RouterOverlayHost {
 public:
  virtual ~RouterOverlayHost() = default;
  // Shows `entry` over the pages; with `below`, just under that entry instead of on top. Takes ownership.
  virtual void insertOverlay(QWidget* entry, QWidget* below = nullptr) = 0;
  // Removes and deletes `entry`.
  virtual void removeOverlay(QWidget* entry) = 0;
};

}  // namespace halvoren::foundation
