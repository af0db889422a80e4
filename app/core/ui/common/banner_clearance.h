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
//   keepUncoveredByBanners(this);                       // in a control's constructor
//   for (QWidget* strip : keptUncoveredByBannersIn(window())) …   // where a banner is placed
//
// The marked controls are kept in a list of their own, which each leaves as it is destroyed: a banner is
// placed again at every step of its slide and for each message of a busy chat, and reading the marks must not
// walk every widget of the window each time. UI thread only.
#pragma once

#include <QtCore/QList>

class QWidget;

namespace halvoren {

void keepUncoveredByBanners(QWidget* control);
// The marked controls whose window is `window`, shown or not, in the order they were marked.
QList<QWidget*> keptUncoveredByBannersIn(const QWidget* window);

}  // namespace halvoren
