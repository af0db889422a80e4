// BackStack: the natural hierarchy of the app's locations and the ways to open a deep destination on top of
// the screens that normally lead to it, so that back walks up that hierarchy instead of leaving the app's
// shell.
//
//   BackStack::backStackFor(u"/groups/5/meetings/9"_s);   // {"/home?module=smallGroups", "/groups/5", ...}
//   BackStack::openOnStack(*router, u"/events/3/sessions/7"_s);   // go to the first entry, push the rest
//   BackStack::pushOnTop(*router, link);                  // a deep link over the current screen
//
// parentOf and backStackFor are pure (any thread). The Router-driving functions run on the UI thread and
// return at once; the router applies the changes. No entry of a stack carries an extra: a route that needs
// one falls back by its guard.
#pragma once

#include "foundation/router/router.h"

#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

class BackStack {
 public:
  // The location one level up, or none for a root ("/home", "/home?...", "/calendar", "/tasks",
  // "/announcements", "/song-sets"). Anything the hierarchy does not know has "/home" as its parent.
  static std::optional<QString> parentOf(const QString& location);
  // From a root down to `location`; at most three entries.
  static QStringList backStackFor(const QString& location);

  // Opens `location` with its parents beneath it: on a two-pane window (`window` given and wide enough) a
  // full-page chat location becomes the home chat intent first. Goes to the first entry, pushes the rest.
  static void openOnStack(foundation::Router& router, const QString& location, std::optional<QSizeF> window);
  // The same, with the window of the router's mounted root view (the attached overlay host); before the root
  // view is mounted the location is taken as it is.
  static void openOnStack(foundation::Router& router, const QString& location);
  // Pushes `location` above the current stack, without an extra.
  static void pushOnTop(foundation::Router& router, const QString& location);
  // The size of the root view's window, when the router's root view is mounted.
  static std::optional<QSizeF> mountedWindowSize(const foundation::Router& router);
};

}  // namespace halvoren
