#include "app/core/ui/testing/tab_walk_drawn_testing.h"

#include "foundation/testing/tab_walk.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace halvoren::testing {
namespace {

// Whether `a` is read before `b`, two siblings of one row: left to right, but a part laid over another (a
// bar pinned over a page, a toggle inside a field, a button floating over a list) is read before it when it
// lies over its upper half, else after it.
bool readBefore(const QWidget* a, const QWidget* b) {
  const QRect x = a->geometry(), y = b->geometry();
  if (y.contains(x) && x != y) return x.center().y() < y.center().y();
  if (x.contains(y) && x != y) return !(y.center().y() < x.center().y());
  return x.left() < y.left();
}

// The children of `parent` that hold one of the controls read (`holding`), read by rows: a child joins the row above while its top lies above the
// row's bottom (their heights overlap), rows top to bottom, a row's children left to right.
// A child that holds none (a backdrop, a label across a bar) would join rows that a person reads apart.
QList<QWidget*> readChildren(const QWidget* parent, const QSet<const QWidget*>& holding) {
  QList<QWidget*> children;
  for (QObject* object : parent->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (child && holding.contains(child)) children.append(child);
  }
  std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
    return a->geometry().top() < b->geometry().top();
  });
  QList<QWidget*> out;
  for (qsizetype first = 0; first < children.size();) {
    int bottom = children[first]->geometry().bottom();
    qsizetype end = first + 1;
    while (end < children.size() && children[end]->geometry().top() < bottom) {
      bottom = std::max(bottom, children[end]->geometry().bottom());
      ++end;
    }
    QList<QWidget*> row = children.mid(first, end - first);
    QList<QWidget*> read;
    for (QWidget* child : row) {
      qsizetype at = 0;
      while (at < read.size() && !readBefore(child, read[at])) ++at;
      read.insert(at, child);
    }
    out << read;
    first = end;
  }
  return out;
}

// Where `widget` stands in reading order under `window`: its rank among its siblings at each level, from the
// window down.
QList<qsizetype> placeOf(QWidget* window, QWidget* widget, const QSet<const QWidget*>& holding,
                         QHash<const QWidget*, QList<QWidget*>>& read) {
  QList<qsizetype> place;
  for (QWidget* at = widget; at && at != window; at = at->parentWidget()) {
    const QWidget* parent = at->parentWidget();
    if (!parent) break;
    auto found = read.find(parent);
    if (found == read.end()) found = read.insert(parent, readChildren(parent, holding));
    place.prepend(found->indexOf(at));
  }
  return place;
}

QStringList keysOf(const QList<QWidget*>& widgets) {
  QStringList keys;
  for (const QWidget* widget : widgets) keys << foundation::testing::tabStopKey(widget);
  return keys;
}

}  // namespace

QString TabWalk::described() const {
  return QStringLiteral("Tab walks ") + walked.join(QStringLiteral(" → ")) + QStringLiteral("; drawn ") +
         drawn.join(QStringLiteral(" → "));
}

QList<QWidget*> inDrawnOrder(QWidget* window, QList<QWidget*> controls) {
  QHash<const QWidget*, QList<QWidget*>> read;
  QSet<const QWidget*> holding;
  for (const QWidget* control : controls) {
    for (const QWidget* at = control; at && at != window; at = at->parentWidget()) holding.insert(at);
  }
  QHash<const QWidget*, QList<qsizetype>> places;
  for (QWidget* control : controls) places.insert(control, placeOf(window, control, holding, read));
  std::stable_sort(controls.begin(), controls.end(),
                   [&](const QWidget* a, const QWidget* b) { return places.value(a) < places.value(b); });
  return controls;
}

TabWalk tabWalkAgainstDrawn(QWidget* window, int limit) {
  // Round the window once from wherever Tab first lands, each stop once.
  QList<QWidget*> stops;
  QWidget* start = window->focusWidget();
  if (!start || !start->isVisible()) {
    window->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(window, Qt::Key_Tab);
    start = QApplication::focusWidget();
  }
  if (!start || start->window() != window) return {};
  stops << start;
  for (int i = 0; i < limit; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    if (!now || now == start || stops.contains(now)) break;
    stops << now;
  }
  const QList<QWidget*> drawn = inDrawnOrder(window, stops);
  // The walk is a ring: it is read from the first drawn stop.
  const qsizetype first = stops.indexOf(drawn.first());
  QList<QWidget*> walked = stops.mid(first) + stops.mid(0, first);
  return TabWalk{keysOf(walked), keysOf(drawn)};
}

}  // namespace halvoren::testing
