// The name of the screen a widget lies in, for a part of it that has no name of its own to be read by (a
// list, a scroll area): the nearest widget around it that a reader hears as a named pane. A screen that holds
// the kit's top bar is such a pane, under the bar's title (screen_pane_accessible.h).
//
//   const QString name = enclosingScreenName(list);   // "Songs"
//
// UI thread only.
#pragma once

#include <QtCore/QString>

class QWidget;

namespace halvoren {

// Empty when no named pane lies around `widget` inside its window.
QString enclosingScreenName(const QWidget* widget);

}  // namespace halvoren
