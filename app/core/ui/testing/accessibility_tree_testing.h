// Reading a screen as a screen reader does, through Qt's accessibility interfaces: the tree under a widget
// (role, name and the widget's key of each visible node) and the controls it would announce badly: a control
// read as a nameless panel ("filler", Qt's Client role) or without a name.
//
//   const QList<AccessibleNode> tree = accessibleTree(screen);
//   EXPECT_EQ(badlyReadControls(screen), QStringList());
//   EXPECT_TRUE(hasNode(tree, QAccessible::Button, u"Send"_s));
//
// A control is what a person can act on: a widget that takes the keyboard focus or a kit control
// (AccessibleControl).
//
// What a screen reader hears as things change: an AccessibleEventRecorder keeps each focus, alert, name and
// state event the kit sends (sendAccessibleEvent), with the role, name and state of its node at that moment.
//
//   AccessibleEventRecorder heard;
//   QTest::keyClick(list, Qt::Key_Down);
//   EXPECT_EQ(heard.names(QAccessible::Focus), QStringList{u"Anna"_s});
//
// Tests only; UI thread.
#pragma once

#include "app/core/ui/common/accessible_control.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QAccessible>
#include <QtWidgets/QWidget>

namespace halvoren::testing {

struct AccessibleNode {
  QAccessible::Role role = QAccessible::NoRole;
  QString name;
  QString key;  // the widget's object name; empty for painted elements (list rows, marks)
  QWidget* widget = nullptr;
  int depth = 0;
  int childCount = 0;
};

inline void collectAccessible(QAccessibleInterface* node, int depth, QList<AccessibleNode>& out) {
  if (!node || !node->isValid() || depth > 64) return;
  if (node->state().invisible) return;
  auto* widget = qobject_cast<QWidget*>(node->object());
  if (widget && !widget->isVisible()) return;
  out.append({node->role(), node->text(QAccessible::Name), widget ? widget->objectName() : QString(), widget,
              depth, node->childCount()});
  for (int i = 0; i < node->childCount(); ++i) collectAccessible(node->child(i), depth + 1, out);
}

inline QList<AccessibleNode> accessibleTree(QWidget* root) {
  QList<AccessibleNode> out;
  collectAccessible(QAccessible::queryAccessibleInterface(root), 0, out);
  return out;
}

inline bool isControl(const AccessibleNode& node) {
  if (!node.widget) return false;
  if (dynamic_cast<AccessibleControl*>(node.widget)) return true;
  return (node.widget->focusPolicy() & Qt::TabFocus) && node.widget->isEnabled();
}

// "key (role) name" for every control read as a nameless panel or with no name at all.
inline QStringList badlyReadControls(QWidget* root) {
  QStringList bad;
  for (const AccessibleNode& node : accessibleTree(root)) {
    if (!isControl(node)) continue;
    if (node.role == QAccessible::Client || node.role == QAccessible::NoRole ||
        node.name.trimmed().isEmpty()) {
      bad.append(QStringLiteral("%1 (%2, %3) \"%4\"")
                     .arg(node.key, QString::number(int(node.role)),
                          QString::fromLatin1(node.widget->metaObject()->className()), node.name));
    }
  }
  return bad;
}

struct AccessibleEventRecord {
  QAccessible::Event type = QAccessible::InvalidEvent;
  QAccessible::Role role = QAccessible::NoRole;
  QString name;
  QAccessible::State state;
  QObject* object = nullptr;
};

class AccessibleEventRecorder {
 public:
  AccessibleEventRecorder() {
    setAccessibleEventListener([this](QAccessibleEvent* event) { record(event); });
  }
  ~AccessibleEventRecorder() { setAccessibleEventListener(nullptr); }
  AccessibleEventRecorder(const AccessibleEventRecorder&) = delete;
  AccessibleEventRecorder& operator=(const AccessibleEventRecorder&) = delete;

  const QList<AccessibleEventRecord>& events() const { return events_; }
  // The names of the nodes the events of `type` were about, in order.
  QStringList names(QAccessible::Event type) const {
    QStringList out;
    for (const AccessibleEventRecord& e : events_)
      if (e.type == type) out.append(e.name);
    return out;
  }
  // How many events of `type` were about `object`.
  int count(QAccessible::Event type, const QObject* object) const {
    int n = 0;
    for (const AccessibleEventRecord& e : events_)
      if (e.type == type && e.object == object) ++n;
    return n;
  }
  void clear() { events_.clear(); }

 private:
  void record(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if (type != QAccessible::Focus && type != QAccessible::Alert && type != QAccessible::NameChanged &&
        type != QAccessible::StateChanged)
      return;
    AccessibleEventRecord entry{type, QAccessible::NoRole, {}, {}, event->object()};
    if (QAccessibleInterface* node = event->accessibleInterface(); node && node->isValid()) {
      entry.role = node->role();
      entry.name = node->text(QAccessible::Name);
      entry.state = node->state();
    }
    events_.append(entry);
  }

  QList<AccessibleEventRecord> events_;
};

inline bool hasNode(const QList<AccessibleNode>& tree, QAccessible::Role role, const QString& nameStart) {
  for (const AccessibleNode& node : tree) {
    if (node.role == role && node.name.startsWith(nameStart)) return true;
  }
  return false;
}

// The names of the children of the innermost list keyed `key` or lying in it (a list's rows: the view keyed
// `key` is a list whose viewport is the list of rows).
inline QStringList childNamesOf(QWidget* root, const QString& key) {
  const QList<AccessibleNode> tree = accessibleTree(root);
  QStringList names;
  for (int i = 0; i < tree.size(); ++i) {
    const QWidget* w = tree[i].widget;
    const bool match =
        w && (w->objectName() == key || (w->parentWidget() && w->parentWidget()->objectName() == key &&
                                         tree[i].role == QAccessible::List));
    if (!match || tree[i].role != QAccessible::List) continue;
    names.clear();
    for (int j = i + 1; j < tree.size() && tree[j].depth > tree[i].depth; ++j) {
      if (tree[j].depth == tree[i].depth + 1) names.append(tree[j].name);
    }
  }
  return names;
}

}  // namespace halvoren::testing
