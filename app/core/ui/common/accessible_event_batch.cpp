#include "app/core/ui/common/accessible_event_batch.h"

#include "app/core/ui/common/accessible_announcer.h"
#include "app/core/ui/common/keyboard_home.h"
#include "app/core/ui/common/rebuilt_part.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <utility>

namespace halvoren {

namespace {

// Set on a widget once the reader has been told it shows, so could have read it.
constexpr char kSeen[] = "kitAccessibleSeen";
// The name and the description the reader was last told of (or could read as the widget showed).
constexpr char kToldName[] = "kitAccessibleToldName";
constexpr char kToldDescription[] = "kitAccessibleToldDescription";

bool seen(const QWidget* widget) { return widget->property(kSeen).isValid(); }

QString textOf(QWidget* widget, QAccessible::Text which) {
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
  return node ? node->text(which) : QString();
}

// Notes what the reader can read of `widget` now; whether that differs from what it was told before.
bool noteTold(QWidget* widget, const char* property, QAccessible::Text which) {
  const QString now = textOf(widget, which);
  const QVariant before = widget->property(property);
  if (before.isValid() && before.toString() == now) return false;
  widget->setProperty(property, now);
  return true;
}

// The widget a painted item (a list's row, a grid's day: an interface of no object of its own) lies in.
QWidget* paintedIn(QAccessibleInterface* item) {
  if (!item || item->object()) return nullptr;
  for (QAccessibleInterface* at = item->parent(); at; at = at->parent())
    if (at->object()) return qobject_cast<QWidget*>(at->object());
  return nullptr;
}

// Whether `widget` or a widget above it (up to its window) is in `set`.
bool withinAny(const QWidget* widget, const QSet<const QWidget*>& set, bool itself) {
  for (const QWidget* at = itself ? widget : widget->parentWidget(); at; at = at->parentWidget()) {
    if (set.contains(at)) return true;
    if (at->isWindow()) break;
  }
  return false;
}

}  // namespace

AccessibleEventBatch::AccessibleEventBatch(Sink sink) : sink_(std::move(sink)) {}

QWidget* AccessibleEventBatch::ownFocusOf(QAccessibleEvent* event) {
  if (event->type() != QAccessible::Focus || !event->object() || !event->object()->isWidgetType())
    return nullptr;
  auto* widget = static_cast<QWidget*>(event->object());
  return event->accessibleInterface() == QAccessible::queryAccessibleInterface(widget) ? widget : nullptr;
}

bool AccessibleEventBatch::passedOver(QAccessibleEvent* event) {
  // Only a widget's own focus: a row or a day of a control that keeps them is told of while that has it.
  QWidget* widget = ownFocusOf(event);
  if (!widget) return false;
  const QWidget* focus = QApplication::focusWidget();
  // Qt also tells of the control clearFocus() takes the keyboard from (a press beside the fields, the
  // control's part disabled, hidden or deleted under it), as if that control had just taken it; by the time
  // the reader asks, the control may be nameless or gone.
  if (!focus) return true;
  return focus != widget && focus->window() == widget->window();
}

bool AccessibleEventBatch::keeps(QAccessibleEvent* event, Kind* kind) {
  auto* widget = qobject_cast<QWidget*>(event->object());
  if (!widget || event->child() >= 0) return false;
  // A window showing or hiding is heard as it happens; its other changes are kept as a part's are (a widget
  // being built, with no parent yet, is a window too).
  if (widget->isWindow() &&
      (event->type() == QAccessible::ObjectShow || event->type() == QAccessible::ObjectHide))
    return false;
  switch (event->type()) {
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
      *kind = Kind::shown;
      break;
    case QAccessible::NameChanged:
      *kind = Kind::named;
      break;
    case QAccessible::DescriptionChanged:
      *kind = Kind::described;
      break;
    case QAccessible::StateChanged: {
      QAccessible::State onlyDisabled;
      onlyDisabled.disabled = true;
      if (static_cast<QAccessibleStateChangeEvent*>(event)->changedStates() != onlyDisabled) return false;
      *kind = Kind::enabled;
      break;
    }
    default:
      return false;
  }
  // What announces itself as it shows or as its text changes is heard as it happens.
  return !accessibleAnnouncedWhenShown(widget);
}

bool AccessibleEventBatch::holdsNothing() const {
  return kept_.isEmpty() && !heldItemFocus_.item && !keptFocus_;
}

bool AccessibleEventBatch::stillThere(const QWidget* widget) {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == widget || focus->window() != widget->window());
}

void AccessibleEventBatch::take(QAccessibleEvent* event) {
  if (passedOver(event)) return;
  if (QWidget* focused = ownFocusOf(event)) {
    // Told once the turn's work is over, if the keyboard is still there then.
    const bool first = holdsNothing();
    keptFocus_ = focused;
    if (first && scheduleFlush_) scheduleFlush_();
    return;
  }
  if (QWidget* owner =
          event->type() == QAccessible::Focus ? paintedIn(event->accessibleInterface()) : nullptr) {
    const bool first = holdsNothing();
    flush();
    heldItemFocus_ = {owner, QAccessible::uniqueId(event->accessibleInterface())};
    if (first && scheduleFlush_) scheduleFlush_();
    return;
  }
  Kind kind;
  if (!keeps(event, &kind)) {
    // A widget on its way out says so at once, without the kept events of widgets that may be going with it.
    if (event->type() == QAccessible::ObjectDestroyed) {
      sink_(event);
      return;
    }
    flush();
    sink_(event);
    return;
  }
  auto* widget = static_cast<QWidget*>(event->object());
  bool before = false;
  if (kind == Kind::shown) before = event->type() == QAccessible::ObjectHide;
  if (kind == Kind::enabled) before = !widget->isEnabled();
  const bool first = holdsNothing();
  kept_.append({widget, kind, before});
  if (first && scheduleFlush_) scheduleFlush_();
}

void AccessibleEventBatch::send(QWidget* widget, Kind kind) {
  if (kind == Kind::enabled) {
    QAccessible::State disabled;
    disabled.disabled = true;
    QAccessibleStateChangeEvent event(widget, disabled);
    sink_(&event);
    return;
  }
  QAccessibleEvent event(widget, kind == Kind::named       ? QAccessible::NameChanged
                                 : kind == Kind::described ? QAccessible::DescriptionChanged
                                 : widget->isVisible()     ? QAccessible::ObjectShow
                                                           : QAccessible::ObjectHide);
  sink_(&event);
}

void AccessibleEventBatch::sendHeldItemFocus() {
  const HeldItemFocus held = std::exchange(heldItemFocus_, {});
  // An item gone meanwhile (its row left the list) is not told of.
  QAccessibleInterface* item = held.item ? QAccessible::accessibleInterface(held.item) : nullptr;
  if (!held.owner || !item || !item->isValid()) return;
  QAccessibleEvent event(item, QAccessible::Focus);
  sink_(&event);
}

void AccessibleEventBatch::flush() {
  // The item a widget stands on is said after the widget's own focus, which Qt tells once the widget has
  // taken the keyboard (and told of its item); another item's focus came before what was kept after it.
  const QPointer<QWidget> focused = std::exchange(keptFocus_, nullptr);
  if (!focused || heldItemFocus_.owner != focused) sendHeldItemFocus();
  sendKept();
  // A control the keyboard went to and left again in the turn, one of a part on its way out (deleted before
  // the reader could ask its name) or one the keyboard only waits on for a control that works, is not told
  // of.
  if (focused && stillThere(focused) && !isLeaving(focused) && !keyboardOnlyWaits(focused)) {
    QAccessibleEvent event(focused.data(), QAccessible::Focus);
    sink_(&event);
  }
  sendHeldItemFocus();
}

void AccessibleEventBatch::sendKept() {
  if (kept_.isEmpty()) return;
  const QList<Kept> kept = std::exchange(kept_, {});
  // The first kept event of each widget and kind holds what the reader knew before the turn.
  QHash<std::pair<const QWidget*, int>, qsizetype> firstOf;
  QSet<const QWidget*> visibilityChanged;
  QSet<const QWidget*> nowShown;
  QSet<const QWidget*> enabledChanged;
  // The widgets the reader may have read before the turn, whose names it keeps.
  QSet<const QWidget*> readBefore;
  for (qsizetype i = 0; i < kept.size(); ++i) {
    const QWidget* widget = kept[i].widget.data();
    if (!widget) continue;
    if (seen(widget)) readBefore.insert(widget);
    const std::pair<const QWidget*, int> key{widget, static_cast<int>(kept[i].kind)};
    if (firstOf.contains(key)) continue;
    firstOf.insert(key, i);
    if (kept[i].kind == Kind::shown && widget->isVisible() != kept[i].before) {
      visibilityChanged.insert(widget);
      if (widget->isVisible()) nowShown.insert(widget);
    }
    if (kept[i].kind == Kind::enabled && widget->isEnabled() != kept[i].before) enabledChanged.insert(widget);
  }
  // What changed while hidden of a widget the reader may have read is told once it shows again.
  QList<Kept> waiting = std::exchange(changedWhileHidden_, {});
  for (const Kept& w : std::as_const(waiting)) {
    if (!w.widget) continue;
    if (!w.widget->isVisible()) {
      changedWhileHidden_.append(w);
      continue;
    }
    if (w.kind == Kind::named && !noteTold(w.widget.data(), kToldName, QAccessible::Name)) continue;
    if (w.kind == Kind::described && !noteTold(w.widget.data(), kToldDescription, QAccessible::Description))
      continue;
    send(w.widget.data(), w.kind);
  }
  for (qsizetype i = 0; i < kept.size(); ++i) {
    QWidget* widget = kept[i].widget.data();
    if (!widget || firstOf.value({widget, static_cast<int>(kept[i].kind)}, -1) != i) continue;
    if (kept[i].kind == Kind::shown && widget->isVisible() && !seen(widget)) {
      widget->setProperty(kSeen, true);
      noteTold(widget, kToldName, QAccessible::Name);
      noteTold(widget, kToldDescription, QAccessible::Description);
    }
    // A widget not shown is read as it is when it shows: one never shown (a part being built) is no news,
    // one shown before is told of then.
    if (kept[i].kind != Kind::shown && !widget->isVisible()) {
      if (seen(widget)) changedWhileHidden_.append(kept[i]);
      continue;
    }
    switch (kept[i].kind) {
      case Kind::shown: {
        // A part that showed or hid as a whole is told of once, by its top.
        if (!visibilityChanged.contains(widget) || withinAny(widget, visibilityChanged, false)) break;
        send(widget, Kind::shown);
        break;
      }
      case Kind::named:
      case Kind::described:
        // A widget that just showed for the first time is read as it is when the reader reaches it; one it
        // read before its part hid keeps the old text in the reader until told. A text set again as it was is
        // no change.
        if ((!withinAny(widget, nowShown, true) || readBefore.contains(widget)) &&
            noteTold(widget, kept[i].kind == Kind::named ? kToldName : kToldDescription,
                     kept[i].kind == Kind::named ? QAccessible::Name : QAccessible::Description))
          send(widget, kept[i].kind);
        break;
      case Kind::enabled:
        if (enabledChanged.contains(widget) &&
            (!withinAny(widget, enabledChanged, false) || widget->hasFocus()))
          send(widget, kept[i].kind);
        break;
    }
  }
  // Once each, however often it changed while hidden.
  QSet<std::pair<const QWidget*, int>> once;
  QList<Kept> unique;
  for (const Kept& k : std::as_const(changedWhileHidden_)) {
    const std::pair<const QWidget*, int> key{k.widget.data(), static_cast<int>(k.kind)};
    if (!k.widget || once.contains(key)) continue;
    once.insert(key);
    unique.append(k);
  }
  changedWhileHidden_ = std::move(unique);
}

namespace {

AccessibleEventBatch& bridgeBatch();

void toTheBridge(QAccessibleEvent* event);

void batched(QAccessibleEvent* event) {
  // With no reader nothing is kept: the platform's bridge sends nothing anyway.
  if (!QAccessible::isActive()) {
    toTheBridge(event);
    return;
  }
  bridgeBatch().take(event);
}

void toTheBridge(QAccessibleEvent* event) {
  // Without a handler, QAccessible hands the event to the platform's bridge.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&batched);
}

AccessibleEventBatch& bridgeBatch() {
  static AccessibleEventBatch batch = [] {
    AccessibleEventBatch made(&toTheBridge);
    // Two turns of a timer, not a posted call: what the turn posted runs first (the deletion of the parts a
    // rebuild dropped, the showing of the widgets it laid out), so that what went with a part is not told
    // of at all and what came with it is told of once.
    made.setScheduleFlush([] {
      static QPointer<QTimer> timer;
      static int turnsLeft = 0;
      if (!timer) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        timer = new QTimer(app);
        timer->setSingleShot(true);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, [] {
          if (--turnsLeft > 0) {
            timer->start();
            return;
          }
          bridgeBatch().flush();
        });
      }
      turnsLeft = 2;
      timer->start();
    });
    return made;
  }();
  return batch;
}

}  // namespace

void installAccessibleEventBatching() { QAccessible::installUpdateHandler(&batched); }

}  // namespace halvoren
