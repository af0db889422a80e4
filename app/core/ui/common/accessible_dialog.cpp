#include "app/core/ui/common/accessible_dialog.h"

#include "app/core/ui/common/accessible_control.h"

#include <QtCore/QVariant>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QWidget>

namespace halvoren {
namespace {

constexpr char kDialogRole[] = "halvoren-accessible-dialog";
constexpr char kModalLayer[] = "halvoren-accessible-modal-layer";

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

// A top-level window: read as a frame under its title; while a modal layer is shown in it, its children
// are that layer and what is stacked above it, never the screen behind.
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

  int childCount() const override { return int(shownChildren().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = shownChildren();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    return int(shownChildren().indexOf(qobject_cast<QWidget*>(child->object())));
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QList<QWidget*> children = shownChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      QAccessibleInterface* child = QAccessible::queryAccessibleInterface(*it);
      if (child && !child->state().invisible && child->rect().contains(x, y)) return child;
    }
    return nullptr;
  }

 private:
  // The window's child widgets in stacking order (bottom first), from the top modal layer up when one shows.
  QList<QWidget*> shownChildren() const {
    QList<QWidget*> children;
    qsizetype modalAt = -1;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (!child || child->isWindow()) continue;
      if (child->isVisible() && child->property(kModalLayer).toBool()) modalAt = children.size();
      children.append(child);
    }
    return modalAt < 0 ? children : children.mid(modalAt);
  }
};

QAccessibleInterface* modalFactory(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (widget->property(kDialogRole).isValid()) return new DialogAccessible(widget);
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

void setAccessibleModalLayer(QWidget* layer, bool modal) {
  installModalAccessibility();
  layer->setProperty(kModalLayer, modal);
  // A window whose interface was made before the kit's (shown before the library loaded) gets the kit's.
  if (QWidget* window = layer->window(); window != layer) rebuildUnless<WindowAccessible>(window);
}

void adoptAccessibleWindow(QWidget* window) {
  installModalAccessibility();
  rebuildUnless<WindowAccessible>(window);
}

}  // namespace halvoren
