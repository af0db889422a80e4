// raiseClientWindow: brings the client's window forward and gives it the keyboard, as a click on one of its
// desktop notifications asks: shown again when minimised, raised, activated. The desktop's activation token of
// the click, when there is one, goes with the request (a Wayland compositor lets a window take the focus only
// with one).
//
//   raiseClientWindow(u"a96980694aaa41583fee8775752192be"_s);
//
// UI thread only.
#pragma once

#include <QtCore/QString>

namespace halvoren {

void raiseClientWindow(const QString& activationToken);

}  // namespace halvoren
