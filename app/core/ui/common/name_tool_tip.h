// The tooltip of an icon-only control: its accessible name ("Back", "Search"), which a pointer user otherwise
// has no way to read. A control calls it from its event() and shows its own tooltip where it sets one.
//
//   bool GlassIconButton::event(QEvent* event) {
//     return showNameAsToolTip(this, event) || TapTarget::event(event);
//   }
//
// The name is read when the tooltip is asked for, so a name that follows the language shows in it. UI thread.
#pragma once

class QEvent;
class QWidget;

namespace halvoren {

// For a QEvent::ToolTip over `widget` without a tooltip of its own: shows its accessible name (hides any
// tooltip when it has none) and answers true; false for every other event.
bool showNameAsToolTip(QWidget* widget, QEvent* event);

}  // namespace halvoren
