// Where the keyboard goes when the control that had it is deleted, hidden, disabled or replaced — a sheet's
// page built again, a part closed, a button that works for a while — and no piece of the kit has given it on
// (RebuiltPart, ModalLayer and the page stack give it first, by name or to the opener): the control of the
// same name in the part that is left, else the first control in error there, else the first control of the
// nearest pane (a screen, a sheet, a dialog), never the window's first control (the rail's Search), which a
// reader would announce with nothing to do with what the member did. A control disabled while it had the
// keyboard (a Submit that sends) hands it to its home at once, before the reader is told of the control Qt
// gave it to, and gets it back once enabled again (after what its work set off has run: a form that sent
// closes first), if the member has not moved it meanwhile. While the control works (busy: a Submit that
// sends), the reader is not told of the home the keyboard waits on: it still knows the control, which comes
// back or goes with its part, and a home told of in passing would be gone with the part by the time the
// reader asks its name; a key the member presses meanwhile is heard where it takes the keyboard.
//
//   watchKeyboardHome();                               // once; the kit's controls do it (watchFocusModality)
//   markKeyboardPane(sheetArea);                       // a part that is a pane without a top bar
//   if (QWidget* home = keyboardHome(part, key)) home->setFocus(Qt::OtherFocusReason);
//
// UI thread only; the watcher is a child of the application and ends with it.
#pragma once

#include <QtCore/QString>

class QWidget;

namespace halvoren {

// Starts the application's watcher; repeated calls do nothing.
void watchKeyboardHome();

// Gives `control` the keyboard as a piece of the kit that knows where it belongs (a part built again handing
// it to the control of the same name, a layer to its opener): the watcher leaves it there, although the
// control that had the keyboard went in the same turn.
void giveKeyboard(QWidget* control);

// Whether `control` holds the keyboard only while a control disabled under it works, not yet told of
// (accessible_event_batch.h tells the reader nothing of it).
bool keyboardOnlyWaits(const QWidget* control);

// Marks `area` as a pane: the keyboard that leaves a part inside it stays inside it.
void markKeyboardPane(QWidget* area);
// The nearest pane `widget` lies in (itself included): marked, or read as a pane or a dialog; never a window.
QWidget* keyboardPaneOf(const QWidget* widget);

// The rule inside `part`, a part still shown: the control named `key` in it or in a part around it up to
// its pane, else the pane's first control in error, else the pane's first control; null when `part` lies in
// no pane or the pane has no control that takes the keyboard.
QWidget* keyboardHome(const QWidget* part, const QString& key);

}  // namespace halvoren
