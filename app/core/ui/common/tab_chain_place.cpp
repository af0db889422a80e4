#include "app/core/ui/common/tab_chain_place.h"

#include "app/core/ui/common/focus_ring.h"

#include <QtCore/QList>
#include <QtCore/QVariant>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace {

bool isTabStop(const QWidget* w) { return w->focusPolicy() & Qt::TabFocus; }

constexpr char kStandsAt[] = "halvorenTabChainStandsAt";
constexpr char kStoodInBy[] = "halvorenTabChainStoodInBy";

QWidget* widgetProperty(const QWidget* w, const char* name) {
  return qobject_cast<QWidget*>(w->property(name).value<QObject*>());
}

// A widget that hands the keyboard to a control inside it (a text field's frame to its editor): Tab going
// forward that meets it goes on to that control.
bool handsFocusInside(const QWidget* w) {
  const QWidget* proxy = w->focusProxy();
  return proxy && w->isAncestorOf(proxy);
}

// The widgets of `layout` in its order, those of nested layouts in their place.
void collectLaidOut(const QLayout* layout, QList<QWidget*>& out) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (QWidget* w = item->widget()) {
      out.append(w);
    } else if (const QLayout* inner = item->layout()) {
      collectLaidOut(inner, out);
    }
  }
}

// A child made last stands last among its siblings, where a screen reader would read it; it moves in front
// of the sibling its parent's layout places after it.
void placeAmongSiblings(QWidget* widget) {
  QWidget* parent = widget->parentWidget();
  if (!parent || !parent->layout()) return;
  QList<QWidget*> laidOut;
  collectLaidOut(parent->layout(), laidOut);
  const qsizetype at = laidOut.indexOf(widget);
  if (at < 0) return;
  for (qsizetype i = at + 1; i < laidOut.size(); ++i) {
    if (laidOut[i]->parentWidget() == parent) {
      widget->stackUnder(laidOut[i]);
      return;
    }
  }
}

// The Tab stops around `target` in the tree of `root`: the last one before it and the first one after it
// (outside it). Windows of their own (a dialog) have their own chains and are passed by.
struct Neighbours {
  QWidget* before = nullptr;
  QWidget* after = nullptr;
  bool passed = false;
};

void walkAround(const QWidget* root, const QWidget* target, Neighbours& found) {
  for (QObject* child : root->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || w->isWindow()) continue;
    // A widget that stands in for another's place is met there, wherever it stands among its siblings.
    if (widgetProperty(w, kStandsAt)) continue;
    if (QWidget* standing = widgetProperty(w, kStoodInBy)) w = standing;
    if (w == target) {
      found.passed = true;
      continue;
    }
    // Its stops may stand anywhere in the chain (made after the rest of the window): no place to go by. The
    // target itself may lie inside one (a page built while hidden), and is still found there.
    if (hiddenOnPurpose(w) && !w->isAncestorOf(target)) continue;
    if (isTabStop(w)) {
      if (!found.passed) {
        found.before = w;
      } else {
        found.after = w;
        return;
      }
    }
    walkAround(w, target, found);
    if (found.after) return;
  }
}

// The stop the chain holds right before `next`, leaving out those of `widget`; null when none comes before
// it but the window.
QWidget* stopInFrontOf(QWidget* next, const QWidget* widget) {
  const QWidget* window = next->window();
  for (QWidget* w = next->previousInFocusChain(); w && w != next && w != window;
       w = w->previousInFocusChain()) {
    if (w != widget && !widget->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus) return w;
  }
  return nullptr;
}

// QWidget::setTabOrder(first, second), also for a `first` or `second` that does not take the keyboard itself
// (Qt links only widgets that do): it takes it for the moment of the link, and so does its proxy, to which
// Qt passes a widget's policy on.
void linkInChain(QWidget* first, QWidget* second) {
  struct Held {
    QWidget* widget;
    QWidget* proxy;
    Qt::FocusPolicy own;
    Qt::FocusPolicy proxyPolicy;
  };
  const auto hold = [](QWidget* w) {
    QWidget* proxy = w->focusProxy();
    const Held held{w, proxy, w->focusPolicy(), proxy ? proxy->focusPolicy() : Qt::NoFocus};
    if (!isTabStop(w)) w->setFocusPolicy(Qt::TabFocus);
    return held;
  };
  const auto release = [](const Held& held) {
    if (held.widget->focusPolicy() != held.own) held.widget->setFocusPolicy(held.own);
    if (held.proxy && held.proxy->focusPolicy() != held.proxyPolicy)
      held.proxy->setFocusPolicy(held.proxyPolicy);
  };
  const Held heldFirst = hold(first);
  const Held heldSecond = hold(second);
  QWidget::setTabOrder(first, second);
  release(heldSecond);
  release(heldFirst);
}

// The children that hand the keyboard to `stop` (a scroll area's viewport) come right after it: Qt links the
// stop that follows `stop` after them, and one left where it was made, past the window's last control, would
// take that stop there. Linked without their hand-over for the moment, as Qt would link `stop` in their stead.
void bringHandingChildren(QWidget* stop) {
  for (QObject* child : stop->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || w->isWindow() || w->focusProxy() != stop) continue;
    w->setFocusProxy(nullptr);
    linkInChain(stop, w);
    w->setFocusProxy(stop);
  }
}

// The stop that `widget`'s stops follow in the chain of its window: the last one before it in the widget
// tree; null when it cannot be placed (the window itself, a widget not in its window's tree).
QWidget* stopToFollow(QWidget* widget) {
  QWidget* window = widget->window();
  if (window == widget) return nullptr;
  Neighbours around;
  walkAround(window, widget, around);
  if (!around.passed) return nullptr;
  QWidget* previous =
      around.before ? around.before : (around.after ? stopInFrontOf(around.after, widget) : nullptr);
  if (!previous) {
    // The first stops of their window: they follow the window itself, where its chain starts. In a window of
    // its own (a screen built before it is shown in the client's window), left anywhere in the ring, they
    // would come after the stops they stand before once the screen joins the other window, whose chain takes
    // the screen's from its start. A window that hands the keyboard on (its focus proxy) starts its chain
    // there, and the part stays as it is.
    if (!around.after || window->focusProxy()) return nullptr;
    previous = window;
  }
  return previous;
}

void placeTabStops(QWidget* widget) {
  QWidget* previous = stopToFollow(widget);
  if (!previous) return;
  QWidget* window = widget->window();
  QList<QWidget*> stops;
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if ((w == widget || widget->isAncestorOf(w)) && (isTabStop(w) || handsFocusInside(w))) stops.append(w);
  }
  for (QWidget* stop : stops) {
    // A widget that hands the keyboard to its control goes with it: left where it was made, past the
    // window's last control, it would send Tab from there back into the part.
    linkInChain(previous, stop);
    QWidget* taken = isTabStop(stop) ? stop : stop->focusProxy();
    if (taken && isTabStop(taken)) {
      previous = taken;
      bringHandingChildren(taken);
    }
  }
}

}  // namespace

void standInTabChainPlace(QWidget* widget, QWidget* place) {
  if (!widget || !place) return;
  widget->setProperty(kStandsAt, QVariant::fromValue<QObject*>(place));
  place->setProperty(kStoodInBy, QVariant::fromValue<QObject*>(widget));
}

void takeTabChainPlace(QWidget* widget) {
  if (!widget) return;
  placeAmongSiblings(widget);
  placeTabStops(widget);
}

void takeTabChainPlace(QWidget* holder, const QList<QWidget*>& run) {
  if (!holder || run.isEmpty()) return;
  QWidget* previous = stopToFollow(holder);
  if (!previous) return;
  // Each one is linked whether it takes Tab now or not: the one that takes it next is then already where it
  // stands.
  for (QWidget* w : run) {
    if (!w || (w != holder && !holder->isAncestorOf(w))) continue;
    linkInChain(previous, w);
    previous = w;
  }
}

}  // namespace halvoren
