// Banner clearance: the mark on a strip of controls that a banner at rest (an incoming message's) never lies
// over; the banner rests below the marked strips that share its columns. The kit's search row and search top
// bar mark themselves (a list's search field, the top bar that carries its filter chips); a screen marks the
// strips of its own across its top (a chat's top bar, its search bar and the pinned message's strip with the
// pins list button). The toast slot reads the marks where it places a banner.
//
//   keepUncoveredByBanners(this);                 // in a control's constructor
//   if (isKeptUncoveredByBanners(widget)) …       // where a banner is placed
//
// UI thread only.
#pragma once

class QWidget;

namespace halvoren {

void keepUncoveredByBanners(QWidget* control);
bool isKeptUncoveredByBanners(const QWidget* control);

}  // namespace halvoren
