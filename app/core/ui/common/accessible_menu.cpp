#include "app/core/ui/common/accessible_menu.h"

#include "app/core/ui/common/accessible_control.h"
#include "app/core/ui/common/tap_target.h"

#include <QtCore/QVariant>
#include <QtWidgets/QAccessibleWidget>

#include <algorithm>

namespace halvoren {
namespace {

constexpr char kMenu[] = "halvoren-accessible-menu";

// The menu's children are its items, whatever panels and columns hold them on screen: a reader counts the
// items of a menu among its children.
class MenuAccessible : public QAccessibleWidget {
 public:
  explicit MenuAccessible(QWidget* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

  int childCount() const override { return int(accessibleMenuItems(widget()).size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<TapTarget*> items = accessibleMenuItems(widget());
    if (index < 0 || index >= items.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(items[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    return int(accessibleMenuItems(widget()).indexOf(qobject_cast<TapTarget*>(child->object())));
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (TapTarget* item : accessibleMenuItems(widget())) {
      QAccessibleInterface* child = QAccessible::queryAccessibleInterface(item);
      if (child && child->rect().contains(x, y)) return child;
    }
    return nullptr;
  }
};

QAccessibleInterface* menuFactory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget || !widget->property(kMenu).toBool()) return nullptr;
  return new MenuAccessible(widget);
}

}  // namespace

void setAccessibleMenu(QWidget* menu) {
  static const bool installed = [] {
    QAccessible::installFactory(menuFactory);
    return true;
  }();
  Q_UNUSED(installed);
  menu->setProperty(kMenu, true);
  // An interface made before (a plain panel's) gives way to the menu's.
  QAccessibleInterface* current = QAccessible::queryAccessibleInterface(menu);
  if (current && !dynamic_cast<MenuAccessible*>(current)) rebuildAccessibleInterface(menu);
}

bool isAccessibleMenu(const QWidget* widget) { return widget && widget->property(kMenu).toBool(); }

QWidget* accessibleMenuOf(const QWidget* item) {
  for (QWidget* w = item ? item->parentWidget() : nullptr; w; w = w->parentWidget()) {
    if (isAccessibleMenu(w)) return w;
  }
  return nullptr;
}

QList<TapTarget*> accessibleMenuItems(const QWidget* menu) {
  QList<TapTarget*> items;
  for (TapTarget* item : menu->findChildren<TapTarget*>()) {
    if (item->isVisibleTo(menu)) items.append(item);
  }
  std::stable_sort(items.begin(), items.end(), [menu](const TapTarget* a, const TapTarget* b) {
    const QPoint pa = a->mapTo(menu, QPoint());
    const QPoint pb = b->mapTo(menu, QPoint());
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
  });
  return items;
}

}  // namespace halvoren
