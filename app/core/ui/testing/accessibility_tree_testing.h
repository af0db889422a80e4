// Reading a screen as a screen reader does, through Qt's accessibility interfaces: the tree under a widget
// (role, name and the widget's key of each visible node) and the controls it would announce badly: a control
// read as a nameless panel ("filler", Qt's Client role), as a window while it lies in one, or without a name.
//
//   const QList<AccessibleNode> tree = accessibleTree(screen);
//   EXPECT_EQ(badlyReadControls(screen), QStringList());
//   EXPECT_TRUE(hasNode(tree, QAccessible::Button, u"Send"_s));
//
// A control is what a person can act on (isControl): a kit control, a button, a widget that takes the focus
// by Tab or click or one that shows the pointing hand; a toggle (a kit ToggleTarget, a checkable button, a
// node read as a check box, radio button or tab) must read its state; a painted list row must have a name;
// what a control or a row shows in words, it says (unsaidShownWords).
//
// What a screen reader hears as things change: an AccessibleEventRecorder keeps each focus, alert, name and
// state event the kit sends (sendAccessibleEvent), with the role, name and state of its node at that moment,
// and each change of a list's rows (a table-model change with its rows, a row's creation or destruction).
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
  QAccessible::State state;
  QString within;  // for a painted element: the key of the innermost keyed widget it is painted in
};

QList<AccessibleNode> accessibleTree(QWidget* root);

// Whether a person can act on the node's widget: it is a kit control (AccessibleControl) or a button, takes
// the keyboard focus by Tab or click, or shows the pointing hand that promises a click.
bool isControl(const AccessibleNode& node);

// "key (role, class) "name": what is wrong" for every control read badly: as a nameless panel (Qt's Client
// role) or a frame (a plain QFrame's Border role), as a window while it lies in one (an interface Qt made before the widget was placed) or without a
// name (a nameless Tab stop among them), a toggle without its checkable (a tab: selectable)
// state, read as a button (a push button to a reader, which says no state) or whose read state is not the
// one it shows, a painted row or pressable mark without a name, a list without a name around rows (Qt's
// viewport between a named list and its rows, which a reader says as a nesting level before every row), and
// a dialog, sheet or alert without a name, and a control disabled only by a tap target around it that taps
// nothing (Qt disables a disabled widget's children: a row's copy button that does nothing), and a text (a
// field's, a wheel's value) said short of its end ("Dem" of "Demo"; lineAsAReaderJoinsIt).
QStringList badlyReadControls(QWidget* root);
// The line a full reader (Orca) says of a text: joined from the runs of attributes the text tells from its
// start, each up to where the text says it ends.
QString lineAsAReaderJoinsIt(QAccessibleTextInterface* text);
// "key (role, Class) does not say "words", which it shows "name"" (for a painted row "key/index (role) …")
// for every control read by its name alone (a button, a row, a check box, a tab) and every painted row of a
// list in view whose name and description leave out words it shows: a value, a status chip, the words of a
// glyph painted with what it tells (paintIcon's `said`), the part before an ellipsis. An avatar's initials,
// painted as a picture of a name (PictureOfAName, as the kit's avatars paint them), are not words; any other
// text is, a short one in capitals ("NEW", "PDF") too. Such a control or row that paints a state mark
// (isStateMark: a favourite's star, a muted bell) without the words it tells is reported as well: "… paints a
// mark (U+E46A) without the words it tells …".
QStringList unsaidShownWords(QWidget* root);
// The same for one widget: what is wrong with how it is read as a control, or nothing.
QString badlyReadControl(QWidget* widget);

// "key (role, Class) fault "name"" for every pane a reader says too much on before the control the keyboard
// goes to: a screen's pane that is a Tab stop, a pane, group or dialog named or described by a block of text
// (more than a title's few words) rather than a title, a pane or group that a full reader says with a text
// inside it (any one shown text of three words or more related to nothing, outside tables, trees, menu bars,
// split panes and combo boxes, which it says after the pane's name whatever its description, each time the
// keyboard enters it; the fault quotes them all), and a pane or group of a dialog or alert named as the
// dialog (not a filler: a reader passes a filler by).
QStringList talkativePanes(QWidget* root);

struct AccessibleEventRecord {
  QAccessible::Event type = QAccessible::InvalidEvent;
  QAccessible::Role role = QAccessible::NoRole;
  QString name;
  QAccessible::State state;
  QObject* object = nullptr;
  // Of a state change: which states it says changed.
  QAccessible::State changed = {};
  // Of a table-model change: what changed and the rows it names.
  QAccessibleTableModelChangeEvent::ModelChangeType modelChange =
      QAccessibleTableModelChangeEvent::ModelReset;
  int firstRow = -1;
  int lastRow = -1;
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
  // The states the latest state change about `object` said changed; none when there was none.
  QAccessible::State lastChange(const QObject* object) const {
    for (qsizetype i = events_.size() - 1; i >= 0; --i)
      if (events_[i].type == QAccessible::StateChanged && events_[i].object == object)
        return events_[i].changed;
    return {};
  }
  void clear() { events_.clear(); }

 private:
  void record(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if (type != QAccessible::Focus && type != QAccessible::Alert && type != QAccessible::NameChanged &&
        type != QAccessible::StateChanged && type != QAccessible::TableModelChanged &&
        type != QAccessible::ObjectCreated && type != QAccessible::ObjectDestroyed)
      return;
    AccessibleEventRecord entry{type, QAccessible::NoRole, {}, {}, event->object()};
    if (QAccessibleInterface* node = event->accessibleInterface(); node && node->isValid()) {
      entry.role = node->role();
      entry.name = node->text(QAccessible::Name);
      entry.state = node->state();
    }
    if (type == QAccessible::StateChanged)
      entry.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    if (type == QAccessible::TableModelChanged) {
      const auto* change = static_cast<QAccessibleTableModelChangeEvent*>(event);
      entry.modelChange = change->modelChangeType();
      entry.firstRow = change->firstRow();
      entry.lastRow = change->lastRow();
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

// The options of a choice shown under `root` as a reader hears them, in order: the key of each control read
// as a radio button, with " (checked)" after the chosen one's. A sheet of options built without the kit's
// choice rows reads none.
inline QStringList readChoices(QWidget* root) {
  QStringList out;
  for (const AccessibleNode& node : accessibleTree(root)) {
    if (node.role != QAccessible::RadioButton) continue;
    out.append(node.state.checked ? node.key + QStringLiteral(" (checked)") : node.key);
  }
  return out;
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
