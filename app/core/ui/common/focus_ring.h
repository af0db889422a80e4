// The kit's keyboard focus ring: a ring in the accent colour around the control that has the keyboard focus,
// shown only while the keyboard is what the person uses (a key was pressed after the last pointer press), so
// a click never leaves a ring behind and a Tab always shows where it went.
//
//   void MyControl::paintEvent(QPaintEvent*) {
//     QPainter p(this);
//     …
//     if (showsFocusRing(this)) paintFocusRing(p, this, rect(), radius);
//   }
//
// TapTarget paints it for every kit button on its own; a control that is no TapTarget calls the two
// functions above and watchFocusModality() once (its constructor).
//
// Where the keyboard lands when a screen, a sheet or a dialog comes to the front is decided here once, so
// that it is the same everywhere: the control the area marked for it, else its first control that Tab
// reaches and a reader names (the router's pages and ModalRoute use it).
//
//   markInitialFocus(titleField);                 // while building the screen
//   if (QWidget* first = initialFocusOf(screen)) first->setFocus(Qt::TabFocusReason);
//
// A screen built again (in another language, after a change) keeps the keyboard on the control of the same
// name, as the member left it:
//
//   const QString key = focusKeyWithin(QApplication::focusWidget(), page);   // before the rebuild
//   if (QWidget* same = focusTargetNamed(page, key)) same->setFocus(Qt::OtherFocusReason);   // after it
//
// UI thread only; the modality watcher is a child of the application and ends with it.
#pragma once

#include <QtCore/QList>

class QPainter;
class QRectF;
class QWidget;

namespace halvoren {

// Starts following whether the keyboard or the pointer was used last; repeated calls do nothing.
void watchFocusModality();
// Whether the last input came from the keyboard (true before any input).
bool keyboardModality();
// Whether `widget` has the keyboard focus and the keyboard is in use.
bool showsFocusRing(const QWidget* widget);
// Strokes the ring just inside `bounds` (a rounded rectangle of corner `radius`, in the widget's
// coordinates) in the accent colour of `widget`'s theme, with a thin line of the page colour inside it, so
// that the ring stands out on a control filled with the accent too.
void paintFocusRing(QPainter& painter, const QWidget* widget, const QRectF& bounds, double radius);

// Whether `widget` was hidden by a call (a page kept in a stack while another shows, the old part of one built
// again), as against one not shown yet (a child its layout shows on a later turn).
bool hiddenOnPurpose(const QWidget* widget);
// The controls inside `area` (not `area` itself) that Tab reaches, in the window's Tab order: shown, enabled
// and taking Tab.
QList<QWidget*> tabStopsIn(const QWidget* area);
// Marks `control` as the one the keyboard lands on when the screen or sheet it lies in comes to the front.
void markInitialFocus(QWidget* control);
// A screen that says where the keyboard goes when a page over it closes and the control that had the keyboard
// there is gone: the home screen gives it to the section in front, not to its first control (the rail's).
class FocusOnReturn {
 public:
  virtual QWidget* focusOnReturn() const = 0;

 protected:
  ~FocusOnReturn() = default;
};
// Whether a reader hears `widget` as a control with a name: not nameless, not a panel or group around
// controls.
bool readsAsNamedControl(const QWidget* widget);
// The shown, enabled control marked inside `area`, else its first Tab stop that reads as a named control,
// else its first Tab stop; null when it has none.
QWidget* initialFocusOf(const QWidget* area);
// The marked control only (ModalRoute weighs its own choices between the two).
QWidget* markedInitialFocusOf(const QWidget* area);

// The name a control is found by once `root`'s content is built again: its own object name, else that of its
// nearest named parent below `root` (a field's editor inside its named field); empty when there is none, or
// when `focused` is not inside `root`.
QString focusKeyWithin(const QWidget* focused, const QWidget* root);
// The control inside `root` named `key` that takes the keyboard: itself (or its focus proxy), else the first
// of its children that does. Content hidden on purpose (a page on its way out) is passed over; null when
// there is none.
QWidget* focusTargetNamed(const QWidget* root, const QString& key);

}  // namespace halvoren
