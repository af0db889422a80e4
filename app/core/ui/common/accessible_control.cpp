#include "app/core/ui/common/accessible_control.h"

#include "app/core/ui/common/accessible_announcer.h"
#include "app/core/ui/common/accessible_dialog.h"
#include "app/core/ui/common/accessible_event_batch.h"
#include "app/core/ui/common/accessible_menu.h"
#include "app/core/ui/common/line_edit_accessible.h"
#include "app/core/ui/common/shown_label_texts.h"
#include "app/core/ui/common/tap_target.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QString>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace halvoren {
namespace {

// The interface of one kit control: Qt's widget interface (geometry, focus, parent and children) with the
// control's role, state, value and actions. A control whose value reads as a text (a wheel's "January")
// offers that text as its read-only text too, which is what a reader says for a spin button's value; a
// number alone would be read as "0.0".
//
// The control is looked up anew on every question rather than kept: while a control is being destroyed its
// kit part goes before its widget part, and a screen reader may still ask the widget then.
class KitControlAccessible : public QAccessibleWidget,
                             public QAccessibleValueInterface,
                             public QAccessibleTextInterface {
 public:
  KitControlAccessible(QWidget* widget, AccessibleControl* control)
      : QAccessibleWidget(widget, control->accessibleRole()) {}

  QAccessible::Role role() const override {
    if (menu()) return QAccessible::MenuItem;
    const AccessibleControl* c = control();
    return c ? c->accessibleRole() : QAccessibleWidget::role();
  }

  // An item of a menu is a child of the menu itself, whatever panel holds it on screen.
  QAccessibleInterface* parent() const override {
    if (QWidget* m = menu()) return QAccessible::queryAccessibleInterface(m);
    return QAccessibleWidget::parent();
  }

  QString text(QAccessible::Text t) const override {
    const AccessibleControl* c = control();
    if (t == QAccessible::Name && c) {
      const QString own = widget()->accessibleName();
      const QString name = own.isEmpty() ? c->accessibleText() : own;
      // An icon glyph a label shows says nothing: the label is not read (a nameless text is invisible).
      return c->accessibleRole() == QAccessible::StaticText && isIconText(name) ? QString() : name;
    }
    // A description says what the name does not: one that repeats it (a tooltip that shows the name of an
    // icon button, which Qt reads as its description) is read as none, so a reader says the name once.
    if (t == QAccessible::Description && c) {
      const QString description = QAccessibleWidget::text(t);
      return description.trimmed().compare(text(QAccessible::Name).trimmed(), Qt::CaseInsensitive) == 0
                 ? QString()
                 : description;
    }
    if (t == QAccessible::Value && c) {
      const QString value = c->accessibleValueText();
      if (!value.isEmpty()) return value;
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const AccessibleControl* c = control();
    if (!c) return s;
    if (const std::optional<bool> checked = c->accessibleChecked()) {
      s.checkable = true;
      s.checked = *checked;
    }
    // A tab is selectable whether or not it is the selected one, so that a reader tells the two apart.
    if (c->accessibleRole() == QAccessible::PageTab) s.selectable = true;
    if (c->accessibleSelected()) {
      s.selectable = true;
      s.selected = true;
    }
    if (const std::optional<bool> expanded = c->accessibleExpanded()) {
      s.expandable = true;
      s.expanded = *expanded;
      s.collapsed = !*expanded;
    }
    if (c->accessibleLiveRegion()) s.active = true;
    if (c->accessibleBusy()) s.busy = true;
    // A text that says nothing (a label before its text comes, or one left empty) is not read at all.
    if (c->accessibleRole() == QAccessible::StaticText && text(QAccessible::Name).trimmed().isEmpty())
      s.invisible = true;
    return s;
  }

  // A kit text is a part of what it lies in: of a kit control (a row's title, a card's figures), which is
  // read by it, else of the pane, group or dialog around it (a page's paragraph, a section's caption), which
  // a reader walks to read it. It labels that. A full reader says a panel it enters with every text inside it
  // that labels nothing, never with its description: left unrelated, the page's texts would be said, at
  // length, before the control the keyboard went to, each time the keyboard came back into the pane.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found = QAccessibleWidget::relations(match);
    const AccessibleControl* c = control();
    // (the control, Labelled): the control is labelled by this text, which the bridge tells as "label for".
    if (!c || c->accessibleRole() != QAccessible::StaticText || !(match & QAccessible::Labelled))
      return found;
    for (QWidget* w = widget()->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
      QAccessibleInterface* around = QAccessible::queryAccessibleInterface(w);
      if (!around) continue;
      const auto* holder = dynamic_cast<const AccessibleControl*>(w);
      const QAccessible::Role role = around->role();
      const bool part = (holder && holder->accessibleRole() != QAccessible::StaticText) ||
                        role == QAccessible::Pane || role == QAccessible::Grouping ||
                        role == QAccessible::Dialog || role == QAccessible::AlertMessage;
      if (!part) continue;
      found.append({around, QAccessible::Labelled});
      break;
    }
    return found;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    const AccessibleControl* c = control();
    if (type == QAccessible::ValueInterface && c && c->accessibleValue())
      return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::TextInterface && c && !c->accessibleValueText().isEmpty())
      return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    const AccessibleControl* c = control();
    if (c && c->accessiblePressable() && widget()->isEnabled()) {
      names.prepend(c->accessibleChecked() ? toggleAction() : pressAction());
    }
    return names;
  }
  void doAction(const QString& name) override {
    AccessibleControl* c = control();
    if ((name == pressAction() || name == toggleAction()) && c && c->accessiblePressable() &&
        widget()->isEnabled()) {
      c->accessiblePress();
      return;
    }
    QAccessibleWidget::doAction(name);
  }

  QVariant currentValue() const override {
    const auto v = value();
    return v ? QVariant(v->value) : QVariant();
  }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override {
    const auto v = value();
    return v ? QVariant(v->maximum) : QVariant();
  }
  QVariant minimumValue() const override {
    const auto v = value();
    return v ? QVariant(v->minimum) : QVariant();
  }
  QVariant minimumStepSize() const override {
    const auto v = value();
    return v && v->step > 0 ? QVariant(v->step) : QVariant();
  }

  // The value's text, read only: no selection, the caret at its start.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    const QString whole = valueText();
    if (startOffset < 0 || endOffset < 0 || endOffset > whole.size()) endOffset = int(whole.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return whole.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(valueText().size()); }
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    plainTextRun(characterCount(), startOffset, endOffset);
    return QString();
  }

 private:
  AccessibleControl* control() const { return dynamic_cast<AccessibleControl*>(object()); }
  // The menu this control is an item of, or null.
  QWidget* menu() const {
    auto* item = qobject_cast<TapTarget*>(object());
    return item ? accessibleMenuOf(item) : nullptr;
  }
  std::optional<AccessibleRange> value() const {
    const AccessibleControl* c = control();
    return c ? c->accessibleValue() : std::nullopt;
  }
  QString valueText() const {
    const AccessibleControl* c = control();
    return c ? c->accessibleValueText() : QString();
  }
};

std::function<void(QAccessibleEvent*)>& eventListener() {
  static std::function<void(QAccessibleEvent*)> listener;
  return listener;
}

// Whether what a reader would announce of `object` has any words.
bool saysSomething(QObject* object) {
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(object);
  return node && !node->text(QAccessible::Name).trimmed().isEmpty();
}

// Announces the kit's alerts and live regions as they show. One watcher for the application rather than a
// show handler in each control, so that no banner or error line can forget it.
class ShownAnnouncer : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType() || !accessibleEventsHeard() ||
        !accessibleAnnouncedWhenShown(watched))
      return false;
    // A status line that shows before its text comes has nothing to say yet.
    if (!saysSomething(watched)) return false;
    QAccessibleEvent alert(watched, QAccessible::Alert);
    sendAccessibleEvent(&alert);
    return false;
  }
};

// What announceAccessibly() speaks through in one window: a notification that shows anew with each text (a
// reader speaks a notification as it shows, and says nothing of a name changed away from the focus). Never
// painted, never a Tab stop.
class LiveAnnouncer : public QWidget, public AccessibleControl {
 public:
  explicit LiveAnnouncer(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("kit-live-announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    installKitAccessibility();
  }

  QAccessible::Role accessibleRole() const override { return QAccessible::Notification; }
};

QAccessibleInterface* kitFactory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  auto* control = dynamic_cast<AccessibleControl*>(object);
  if (!widget || !control) return nullptr;
  return new KitControlAccessible(widget, control);
}

}  // namespace

QString AccessibleControl::accessibleText() const { return {}; }
QString AccessibleControl::accessibleValueText() const { return {}; }

void installKitAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(kitFactory);
    QAccessible::installFactory(lineEditAccessibleFactory);
    installAccessibleEventBatching();
    if (QCoreApplication* app = QCoreApplication::instance())
      app->installEventFilter(new ShownAnnouncer(app));
    return true;
  }();
  Q_UNUSED(installed);
  installModalAccessibility();
}

void notifyAccessibleState(QObject* control) {
  if (!accessibleEventsHeard()) return;
  // A control not on screen (a row being built, a page not shown) is no news: a reader reads its state as it
  // reaches it. Told, it was heard as "unchecked", "checked" for each row of a list as the list opened.
  if (auto* widget = qobject_cast<QWidget*>(control); widget && !widget->isVisible()) return;
  auto* c = dynamic_cast<AccessibleControl*>(control);
  // Only the state the control is read by: a bridge tells a reader each state named as changed, as it reads
  // now, and a tab just chosen (selected, never checked) would be said "not checked".
  const bool checkable = !c || c->accessibleChecked().has_value();
  QAccessible::State changed;
  changed.checked = checkable;
  changed.selected = !c || !checkable;
  QAccessibleStateChangeEvent event(control, changed);
  sendAccessibleEvent(&event);
  if (c && c->accessibleValue()) {
    QAccessibleValueChangeEvent value(control, c->accessibleValue()->value);
    sendAccessibleEvent(&value);
  }
  // A value read as a text (a wheel's month) is heard through its text: the new text replaces the old.
  if (c && !c->accessibleValueText().isEmpty()) {
    QAccessibleTextUpdateEvent text(control, 0, QString(), c->accessibleValueText());
    sendAccessibleEvent(&text);
  }
}

void notifyAccessibleName(QObject* control) {
  if (!accessibleEventsHeard()) return;
  auto* c = dynamic_cast<AccessibleControl*>(control);
  auto* widget = qobject_cast<QWidget*>(control);
  const bool live = c && c->accessibleLiveRegion();
  // A reader speaks a live region's new name at once, so a hidden one is not told of it: it is announced as
  // it shows.
  if (live && widget && !widget->isVisible()) return;
  QAccessibleEvent named(control, QAccessible::NameChanged);
  sendAccessibleEvent(&named);
  // A live region: the new text is announced without moving the focus; not one whose text went.
  if (live && saysSomething(control)) {
    QAccessibleEvent alert(control, QAccessible::Alert);
    sendAccessibleEvent(&alert);
    return;
  }
  // A reader says the new name of the tab or row it is on, but nothing of a button's (a task's "Start" become
  // "Done" under the keyboard): the button that has the keyboard says its new name itself, with its
  // description, as a reader reads a button it reaches (the task's new state beside what the button now does).
  // One away from the keyboard is read with its new name as the reader reaches it.
  if (!live && c && c->accessibleRole() == QAccessible::Button && widget && widget->hasFocus()) {
    if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget)) {
      const QString description = node->text(QAccessible::Description);
      const QString name = node->text(QAccessible::Name);
      announceAccessibly(widget, description.isEmpty() ? name : name + QStringLiteral(", ") + description);
    }
  }
}

bool accessibleAnnouncedWhenShown(const QObject* control) {
  const auto* c = dynamic_cast<const AccessibleControl*>(control);
  if (!c) return false;
  const QAccessible::Role role = c->accessibleRole();
  return c->accessibleLiveRegion() || role == QAccessible::AlertMessage || role == QAccessible::Notification;
}

void announceAccessibly(QWidget* source, const QString& text) {
  if (!source || text.trimmed().isEmpty()) return;
  QWidget* window = source->window();
  if (!window->isVisible()) return;
  auto* announcer = dynamic_cast<LiveAnnouncer*>(
      window->findChild<QWidget*>(QStringLiteral("kit-live-announcer"), Qt::FindDirectChildrenOnly));
  if (!announcer) announcer = new LiveAnnouncer(window);
  announcer->hide();
  announcer->setAccessibleName(text);
  announcer->raise();
  announcer->show();
}

bool accessibleEventsHeard() { return QAccessible::isActive() || eventListener(); }

void sendAccessibleEvent(QAccessibleEvent* event) {
  if (const auto& listener = eventListener()) listener(event);
  QAccessible::updateAccessibility(event);
}

void setAccessibleEventListener(std::function<void(QAccessibleEvent*)> listener) {
  eventListener() = std::move(listener);
}

void rebuildAccessibleInterface(QObject* object) {
  if (QAccessibleInterface* current = QAccessible::queryAccessibleInterface(object))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}

}  // namespace halvoren
