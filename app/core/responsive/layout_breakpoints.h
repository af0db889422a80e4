// The two breakpoints of the adaptive layout and the width rules of pages, by window size and route location.
//
//   if (isTwoPaneLayout(this)) showDetailBesideList(); else pushDetail();
//   const int cap = contentMaxWidthFor(u"/c/grace?tab=2"_s);   // 720
//
// Pure functions of sizes and texts; the widget forms read the size of the widget's window. UI thread only
// for those.
#pragma once

#include <QtCore/QSizeF>
#include <QtCore/QString>

class QEvent;
class QWidget;

namespace halvoren {

inline constexpr double kTabletShortestSide = 600;
inline constexpr double kTwoPaneMinWidth = 810;

// The shorter side is at least 600 (a size that is not a number counts as below).
bool isTabletLayout(QSizeF window);
// Tablet layout and a width of at least 810.
bool isTwoPaneLayout(QSizeF window);
bool isTabletLayout(const QWidget* widget);
bool isTwoPaneLayout(const QWidget* widget);

// The widest a page may be at `location`: 720 under "/c/", 880 for "/idea" and under "/idea/", else 600.
int contentMaxWidthFor(const QString& location);
// Whether the page at `location` spans the whole window (no width clamp).
bool isFullBleedLocation(const QString& location);

// Lays `child` out in `host`: filling it below the tablet layout, else centred, at most `maxWidth` wide and
// full height (the form and centre columns).
void layoutCentredColumn(QWidget* host, QWidget* child, int maxWidth);
// Whether `event` may mean that the window changed size without `host` being resized (shown, relaid out).
bool isRelayoutEvent(const QEvent* event);

}  // namespace halvoren
