// Banner clearance: the mark on a control that a banner at rest (an incoming message's) never lies over, such
// as a list's search field and the top bar that carries its filter chips. The kit's search row and search top
// bar mark themselves; the toast slot reads the marks where it places a banner.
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
