// unmarkedTopStrips: the strips across the top of a shown window that a resting banner (an incoming message's)
// may lie over, because nothing marks them to be kept clear (banner_clearance.h). A strip is a widget at the
// window's top, at least half as wide as the window and at most 200 px high (a top bar, a search bar, a pinned
// message's strip); it is at fault when it holds a control that reaches down to where a banner rests
// (ToastEntry::restTop) and neither that control nor any widget around it carries the mark. What lies in a
// scrolled page (a QAbstractScrollArea) is content that moves with it, not a strip.
//
//   EXPECT_EQ(unmarkedTopStrips(&window), QStringList());   // each finding names the strip and the control
//
// Tests only; UI thread; the window is shown with its screen laid out from its top.
#pragma once

#include <QtCore/QStringList>

class QWidget;

namespace halvoren::testing {

QStringList unmarkedTopStrips(QWidget* window);

}  // namespace halvoren::testing
