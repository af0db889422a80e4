// AccessibleEventBatch: what a screen reader is told of the widgets that changed in one turn of the event
// loop, as what changed and no more. Qt tells the reader of every widget of a part that shows or hides, of
// every name and description set (also to the same text) and of every widget whose enabled state a parent
// passed on; a part built again, a page put in front or a window's texts made again thus sent hundreds of
// events in a turn, and a reader with that many waiting drops all but the focus: the section's name said as
// it opened, a toast. The batch keeps those events (shown, hidden, named, described, enabled or not) until
// the work the turn posted has run too (a dropped part deleted, a laid-out one shown), or until another
// event (a checked state, a text, an announcement) must go out after them, and sends then, once
// per widget, only those that changed what the reader knew: not a widget that is back as it was or gone, not
// a child of a part that showed, hid or was enabled as a whole, not the name of a widget that just showed
// nor a text set again as it was; a widget that never showed is no news, and what changed in one the reader
// was told of while it was hidden is told of once it shows again. Alerts, notifications and live regions,
// windows showing and every other kind of event go out at once, in order. A widget's focus that is no longer
// where the keyboard is by the time Qt tells of it is not told at all: Qt tells the reader of the control it
// handed the keyboard to after whatever that hand-off set off (the kit giving the keyboard on to its home)
// has run, and the reader would say a control the keyboard has already left. Nor is the focus Qt tells of
// as the keyboard goes nowhere (a control cleared, disabled, hidden or deleted under it): it names the
// control the keyboard left, which a reader then reads as it is by then, nameless or gone. A widget's own
// focus is kept too and told after the rest, once, for the control that has the keyboard then, unless it
// lies in a part on its way out (isLeaving): a control given the keyboard as its part goes (a tile given it
// back as the item beside it closes, the list then built again) is gone by the time the reader asks its
// name, and the reader would say a nameless control; nor is the home the keyboard only waits on while a
// control disabled under it works (keyboardOnlyWaits, keyboard_home.h: a form's first field while its Submit
// sends). A focus on an item a control paints (a list's row, a grid's day) waits until the end of the turn or
// the next event: a control that takes the keyboard tells of the item it stands on as it takes it, before Qt
// tells of the control itself, and a reader says the latest focus, so the control's own focus goes first and
// the item right after.
//
//   AccessibleEventBatch batch([](QAccessibleEvent* e) { forwardToTheBridge(e); });
//   batch.take(event);   // from QAccessible's update handler
//
// installAccessibleEventBatching() puts one batch between every QAccessible::updateAccessibility and the
// platform's bridge (installKitAccessibility() calls it). UI thread only; the batch holds widgets by guarded
// pointer, so one deleted meanwhile is simply not told of.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class AccessibleEventBatch {
 public:
  using Sink = std::function<void(QAccessibleEvent*)>;
  explicit AccessibleEventBatch(Sink sink);

  // Sends `event` now, or keeps what it says until flush(); `scheduleFlush` runs once when the first event is
  // kept after a flush (the end of the turn).
  void take(QAccessibleEvent* event);
  // Sends the held focus of an item, then what the kept events changed, and forgets them.
  void flush();
  void setScheduleFlush(std::function<void()> schedule) { scheduleFlush_ = std::move(schedule); }

 private:
  enum class Kind { shown, named, described, enabled };
  struct Kept {
    QPointer<QWidget> widget;
    Kind kind;
    // What the reader knew before the turn: shown, or enabled; unused for a name or a description.
    bool before = false;
  };
  static bool keeps(QAccessibleEvent* event, Kind* kind);
  // The widget whose own focus `event` tells, or null.
  static QWidget* ownFocusOf(QAccessibleEvent* event);
  // A widget's focus told after the keyboard went on from it.
  static bool passedOver(QAccessibleEvent* event);
  // Whether nothing is kept or held: the next event kept asks for the turn's end.
  bool holdsNothing() const;
  // Whether the keyboard is still on `widget` (or in another window).
  static bool stillThere(const QWidget* widget);
  void send(QWidget* widget, Kind kind);
  void sendKept();
  void sendHeldItemFocus();

  Sink sink_;
  std::function<void()> scheduleFlush_;
  QList<Kept> kept_;
  // The focus on a painted item waiting for the turn's end, and the widget that paints it.
  struct HeldItemFocus {
    QPointer<QWidget> owner;
    QAccessible::Id item = 0;
  } heldItemFocus_;
  // The control the keyboard went to last in the turn, told of after what was kept.
  QPointer<QWidget> keptFocus_;
  // Changes of hidden widgets the reader was told showed before, told of once they show again.
  QList<Kept> changedWhileHidden_;
};

void installAccessibleEventBatching();

}  // namespace halvoren
