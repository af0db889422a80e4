#include "app/core/ui/common/lazy_widget.h"

#include <QtWidgets/QLayout>

namespace halvoren {

namespace {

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

// Walks the widgets under `root` in tree order until `target`; `last` is the last Tab stop met before it.
bool walkTo(const QWidget* root, const QWidget* target, QWidget*& last) {
  for (QObject* child : root->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || w->isWindow()) continue;
    if (w == target) return true;
    if (w->focusPolicy() & Qt::TabFocus) last = w;
    if (walkTo(w, target, last)) return true;
  }
  return false;
}

// A widget made late joins the end of its window's Tab order; its stops move after the last stop before it
// in the tree. With no stop before it, they stay where they are.
void placeTabStops(QWidget* widget) {
  QWidget* window = widget->window();
  if (window == widget) return;
  QWidget* previous = nullptr;
  if (!walkTo(window, widget, previous) || !previous) return;
  QList<QWidget*> stops;
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if ((w == widget || widget->isAncestorOf(w)) && (w->focusPolicy() & Qt::TabFocus)) stops.append(w);
  }
  for (QWidget* stop : stops) {
    QWidget::setTabOrder(previous, stop);
    previous = stop;
  }
}

}  // namespace

void LazyWidgetBase::setVisible(bool visible) {
  if (visible) {
    if (QWidget* w = ensure()) w->show();
  } else if (widget_) {
    widget_->hide();
  }
}

QWidget* LazyWidgetBase::ensure() {
  if (widget_) return widget_;
  QWidget* made = build_ ? build_() : nullptr;
  widget_ = made;
  if (made) {
    placeAmongSiblings(made);
    placeTabStops(made);
  }
  return made;
}

}  // namespace halvoren
