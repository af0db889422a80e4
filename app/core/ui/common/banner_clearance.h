// Banner clearance: the mark on a strip of controls that a banner at rest (an incoming message's) never lies
// over; the banner rests below the marked strips that share its columns. Every strip that stands across a
// screen's top marks itself in its constructor, so that no screen has to remember it: the kit's top bars
// (HalvorenTopBar, HalvorenAppBar, AuthTopBar), its search row and search top bar, and a feature's own strips
// (a chat's top bar, its search bar and the pinned message's strip with the pins list button).
// Two tests hold the rule: every screen of the catalogue, in the screens' accessibility tables, has no strip
// across its top that reaches where a banner rests unmarked (testing::unmarkedTopStrips), and each kit top
// bar, placed as screens place it, stays clear of a resting banner (top_strip_banner_clearance_test.cpp).
// The toast slot reads the marks where it places a banner.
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
