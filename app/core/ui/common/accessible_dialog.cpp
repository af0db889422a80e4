#include "app/core/ui/common/accessible_dialog.h"

#include "app/core/ui/common/accessible_control.h"

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QWidget>

namespace halvoren {
namespace {

constexpr char kDialogRole[] = "halvoren-accessible-dialog";
constexpr char kModalLayer[] = "halvoren-accessible-modal-layer";
// On each widget between a modal layer and its window: the layer inside it.
constexpr char kHoldsModalLayer[] = "halvoren-accessible-holds-modal-layer";

QAccessible::Role dialogRoleOf(const QWidget* widget) {
  const QVariant role = widget->property(kDialogRole);
  return role.isValid() ? QAccessible::Role(role.toInt()) : QAccessible::Dialog;
}

// A dialog's card, a sheet's panel, an announcement: its role is read anew on every question, as a route
// may tell its content's role after the interface was made.
class DialogAccessible : public QAccessibleWidget {
 public:
  explicit DialogAccessible(QWidget* widget) : QAccessibleWidget(widget, dialogRoleOf(widget)) {}

  QAccessible::Role role() const override { return dialogRoleOf(widget()); }
  // Without a name of its own, a dialog is named by its first text from the top: its title.
  QString text(QAccessible::Text t) const override {
    const QString own = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !own.isEmpty()) return own;
    return firstText();
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.modal = true;
    return s;
  }

 private:
  QString firstText() const {
    const QWidget* dialog = widget();
    QString first;
    int firstY = 0;
    for (const QWidget* w : dialog->findChildren<QWidget*>()) {
      const auto* control = dynamic_cast<const AccessibleControl*>(w);
      if (!control || control->accessibleRole() != QAccessible::StaticText || !w->isVisibleTo(dialog))
        continue;
      const QString text = w->accessibleName().isEmpty() ? control->accessibleText() : w->accessibleName();
      const int y = w->mapTo(dialog, QPoint()).y();
      if (!text.trimmed().isEmpty() && (first.isEmpty() || y < firstY)) {
        first = text;
        firstY = y;
      }
    }
    return first;
  }
};

// Whether `widget` holds a modal layer deeper inside it that shows now.
bool holdsShownLayer(const QWidget* widget) {
  const auto layer = widget->property(kHoldsModalLayer).value<QPointer<QWidget>>();
  return layer && layer->isVisible() && layer->property(kModalLayer).toBool();
}

// The child widgets of `parent` a reader is given, in stacking order (bottom first): from the one that is or
// holds a modal layer shown now up, when there is one; all of them otherwise.
QList<QWidget*> childrenOverModalLayer(const QWidget* parent) {
  QList<QWidget*> children;
  qsizetype modalAt = -1;
  for (QObject* object : parent->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child->isWindow()) continue;
    if (child->isVisible() && (child->property(kModalLayer).toBool() || holdsShownLayer(child)))
      modalAt = children.size();
    children.append(child);
  }
  return modalAt < 0 ? children : children.mid(modalAt);
}

// The children a reader is given of a window, or of a widget between a window and a modal layer deeper in
// it (the page stack under a full-screen viewer): from the layer up, never the screen behind it.
template <typename Base>
class OverModalLayer : public Base {
 public:
  using Base::Base;

  int childCount() const override { return int(childrenOverModalLayer(this->widget()).size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = childrenOverModalLayer(this->widget());
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    return int(childrenOverModalLayer(this->widget()).indexOf(qobject_cast<QWidget*>(child->object())));
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QList<QWidget*> children = childrenOverModalLayer(this->widget());
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      QAccessibleInterface* child = QAccessible::queryAccessibleInterface(*it);
      if (child && !child->state().invisible && child->rect().contains(x, y)) return child;
    }
    return nullptr;
  }
};

class LayerHolderAccessible : public OverModalLayer<QAccessibleWidget> {
 public:
  explicit LayerHolderAccessible(QWidget* widget) : OverModalLayer(widget) {}
};

// A top-level window: read as a frame under its title; while a modal layer is shown in it, its children
// are that layer and what is stacked above it, never the screen behind.
class WindowAccessible : public OverModalLayer<QAccessibleWidget> {
 public:
  explicit WindowAccessible(QWidget* window) : OverModalLayer(window, QAccessible::Window) {}
};

QAccessibleInterface* modalFactory(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (widget->property(kDialogRole).isValid()) return new DialogAccessible(widget);
  if (!widget->isWindow() && widget->property(kHoldsModalLayer).isValid())
    return new LayerHolderAccessible(widget);
  // Only a plain widget window: Qt's own windows (dialogs, menus) keep their interfaces.
  if (widget->isWindow() && className == QLatin1String("QWidget")) return new WindowAccessible(widget);
  return nullptr;
}

template <typename Interface>
void rebuildUnless(QWidget* widget) {
  QAccessibleInterface* current = QAccessible::queryAccessibleInterface(widget);
  if (current && !dynamic_cast<Interface*>(current)) rebuildAccessibleInterface(widget);
}

}  // namespace

void installModalAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(modalFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

void setAccessibleDialog(QWidget* widget, QAccessible::Role role) {
  installModalAccessibility();
  const bool changed = widget->property(kDialogRole) != QVariant(int(role));
  widget->setProperty(kDialogRole, int(role));
  if (changed) rebuildUnless<DialogAccessible>(widget);
}

bool isAccessibleDialog(const QWidget* widget) { return widget && widget->property(kDialogRole).isValid(); }

// A layer deeper in its window than a route of the overlay (a full-screen page of the page stack) hides what
// lies under it as well: each widget between it and the window lists only the child it lies in and what lies
// above that child.
void setAccessibleModalLayer(QWidget* layer, bool modal) {
  installModalAccessibility();
  layer->setProperty(kModalLayer, modal);
  QWidget* window = layer->window();
  // A layer deeper in the window (a page of the stack): each widget on the way up lists, from then on, only
  // the child it lies in and what lies above that child while the layer shows.
  for (QWidget* holder = layer->parentWidget(); holder && holder != window; holder = holder->parentWidget()) {
    if (modal) {
      holder->setProperty(kHoldsModalLayer, QVariant::fromValue(QPointer<QWidget>(layer)));
      rebuildUnless<LayerHolderAccessible>(holder);
    } else if (holder->property(kHoldsModalLayer).value<QPointer<QWidget>>() == layer) {
      holder->setProperty(kHoldsModalLayer, QVariant::fromValue(QPointer<QWidget>()));
    }
  }
  // A window whose interface was made before the kit's (shown before the library loaded) gets the kit's.
  if (window != layer) rebuildUnless<WindowAccessible>(window);
}

void adoptAccessibleWindow(QWidget* window) {
  installModalAccessibility();
  rebuildUnless<WindowAccessible>(window);
}

}  // namespace halvoren
