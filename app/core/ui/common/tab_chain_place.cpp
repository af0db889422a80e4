#include "app/core/ui/common/tab_chain_place.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace {

bool isTabStop(const QWidget* w) { return w->focusPolicy() & Qt::TabFocus; }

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
    if (w == target) {
      found.passed = true;
      continue;
    }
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

void placeTabStops(QWidget* widget) {
  QWidget* window = widget->window();
  if (window == widget) return;
  Neighbours around;
  walkAround(window, widget, around);
  if (!around.passed) return;
  QWidget* previous =
      around.before ? around.before : (around.after ? stopInFrontOf(around.after, widget) : nullptr);
  if (!previous) return;
  QList<QWidget*> stops;
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if ((w == widget || widget->isAncestorOf(w)) && (isTabStop(w) || handsFocusInside(w))) stops.append(w);
  }
  for (QWidget* stop : stops) {
    if (isTabStop(stop)) {
      QWidget::setTabOrder(previous, stop);
      previous = stop;
      continue;
    }
    // Left where it was made, past the window's last control, such a widget would send Tab from there back
    // into the part: it goes with its control. Qt moves only widgets that take the keyboard themselves (and
    // passes a widget's policy on to its proxy).
    QWidget* proxy = stop->focusProxy();
    const Qt::FocusPolicy own = stop->focusPolicy();
    const Qt::FocusPolicy proxyPolicy = proxy->focusPolicy();
    stop->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(previous, stop);
    stop->setFocusPolicy(own);
    proxy->setFocusPolicy(proxyPolicy);
    previous = isTabStop(proxy) ? proxy : previous;
  }
}

}  // namespace

void takeTabChainPlace(QWidget* widget) {
  if (!widget) return;
  placeAmongSiblings(widget);
  placeTabStops(widget);
}

}  // namespace halvoren
