// AccessibleControl: what a kit control tells screen readers besides its accessible name: its role, its
// checked or selected state, its value, and the press that activates it. A kit control (every TapTarget, the
// kit's label, progress bar and images) derives from it; installKitAccessibility() makes Qt build each such
// control's accessibility interface from it, so the control is read as a button, a check box, a tab, …
// instead of a nameless panel.
//
//   class MySwitch : public TapTarget {
//     QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
//     std::optional<bool> accessibleChecked() const override { return on_; }
//   };
//
// A control's name is its accessibleName(), else its accessibleText(). A control whose state or name changes
// calls notifyAccessibleState() / notifyAccessibleName(). UI thread only.
#pragma once

#include <QtGui/QAccessible>

#include <functional>
#include <optional>

class QObject;
class QString;

namespace halvoren {

struct AccessibleRange {
  double value = 0;
  double minimum = 0;
  double maximum = 1;
  // The smallest change a turn makes (1 for a wheel of whole numbers, read without decimals); 0 for none.
  double step = 0;
};

class AccessibleControl {
 public:
  virtual ~AccessibleControl() = default;

  virtual QAccessible::Role accessibleRole() const = 0;
  // The name read when the control has no accessibleName() (a label's text).
  virtual QString accessibleText() const;
  // Set for a control that is checked or not (check boxes, switches, radio-like choices).
  virtual std::optional<bool> accessibleChecked() const { return std::nullopt; }
  // For tabs and the choices of a segmented bar.
  virtual bool accessibleSelected() const { return false; }
  // Set for a control that shows or hides more beside it ("3 more in parallel"): whether that shows now.
  virtual std::optional<bool> accessibleExpanded() const { return std::nullopt; }
  // For progress bars and sliders; none while a progress bar runs without a value.
  virtual std::optional<AccessibleRange> accessibleValue() const { return std::nullopt; }
  // The value as it is read (a spin box's current label), offered as the control's text; empty reads the
  // control's value as a number.
  virtual QString accessibleValueText() const;
  // Whether the control has an action a screen reader can run, and runs it.
  virtual bool accessiblePressable() const { return false; }
  virtual void accessiblePress() {}
  // Whether changes of the text are announced as they happen (toasts and status lines).
  virtual bool accessibleLiveRegion() const { return false; }
  // Whether it works on what it was asked and takes no taps until done (a Submit that sends); the keyboard
  // that waits meanwhile is not heard moving (keyboard_home.h).
  virtual bool accessibleBusy() const { return false; }
};

// Installs the factory once; TapTarget and the other kit controls call it when they are made.
void installKitAccessibility();

// Tells screen readers that `control`'s checked, selected or value state changed.
void notifyAccessibleState(QObject* control);
// Tells screen readers that `control`'s name changed (and, for a live region, announces it).
void notifyAccessibleName(QObject* control);

// Hands `event` to screen readers; every announcement of the kit goes through here. Qt delivers events only
// while a reader is active, which the tests' offscreen platform never is: a test hears them through the
// listener it sets (none to stop).
void sendAccessibleEvent(QAccessibleEvent* event);
// Whether anyone hears them (an event nobody hears need not be built).
bool accessibleEventsHeard();
void setAccessibleEventListener(std::function<void(QAccessibleEvent*)> listener);

// Drops the interface Qt keeps for `object`, so that the next question builds it again through the
// factories (after the kit changed what `object` is read as: a dialog, a menu).
void rebuildAccessibleInterface(QObject* object);

}  // namespace halvoren
