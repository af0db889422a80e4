#include "app/core/navigation/view/page_stack_view.h"

#include "app/core/navigation/view/page_frame.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/overlay/modal_layer.h"

#include <QtCore/QSet>
#include <QtWidgets/QApplication>

#include <utility>

namespace halvoren {

PageStackView::PageStackView(QWidget* parent) : QWidget(parent) {}

PageStackView::~PageStackView() {
  // The frames' animations call back into this view; stop them before the children go.
  for (PageFrame* frame : findChildren<PageFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
    frame->animation().setOnStatus({});
    frame->animation().stop();
  }
}

PageFrame* PageStackView::frameFor(const QString& key) const {
  for (PageFrame* frame : frames_) {
    if (frame->key() == key) return frame;
  }
  return nullptr;
}

void PageStackView::setPages(const QList<StackPage>& pages, bool animate) {
  PageFrame* oldTop = frames_.isEmpty() ? nullptr : frames_.last();
  // Taken before a new page's screen is built, which may take the keyboard as it is made.
  QWidget* opener = QApplication::focusWidget();
  if (QWidget* focused = opener; oldTop && focused && oldTop->isAncestorOf(focused)) {
    coveredFocus_.insert(oldTop->key(), focused);
    coveredFocusKey_.insert(oldTop->key(), focusKeyWithin(focused, oldTop));
  }
  QSet<QString> keys;
  for (const StackPage& page : pages) keys.insert(page.key);

  QList<PageFrame*> removed;
  for (PageFrame* frame : frames_) {
    if (!keys.contains(frame->key())) removed.append(frame);
  }
  QList<PageFrame*> next;
  QSet<PageFrame*> created;
  for (const StackPage& page : pages) {
    PageFrame* frame = frameFor(page.key);
    if (!frame) {
      frame = new PageFrame(page.key, page.transition, page.build(), this);
      frame->layoutIn(rect());
      // Set once and never replaced: a callback must not be destroyed while it runs.
      frame->animation().setOnStatus(
          [this, frame](ClockAnimation::Status status) { frameSettled(frame, status); });
      created.insert(frame);
    }
    next.append(frame);
  }
  frames_ = next;
  for (PageFrame* frame : frames_) frame->raise();

  PageFrame* newTop = frames_.isEmpty() ? nullptr : frames_.last();
  const bool topIsNew = newTop && created.contains(newTop);
  // Still shown while the next page comes in or while it slides out, a page that left never takes the
  // keyboard again (its field's late autofocus, a hand-back into it).
  for (PageFrame* frame : removed) markLeaving(frame);
  if (animate && topIsNew && oldTop) {
    newTop->animation().setValue(0.0);
    newTop->animation().forward();
  }
  // The page on top shows, and takes the keyboard, before a page that left hides or goes: a control that
  // hides with the keyboard hands it to the window's next control, and one deleted with it is heard as it
  // goes, nameless, in the place of what comes next.
  updateVisibility();
  // With the top unchanged, a page under it that leaves with the keyboard hands it to the top itself, as it
  // goes (finishExit).
  if (newTop != oldTop) {
    // A see-through page that is no longer on top (gone, or covered by another page) holds the keyboard no
    // more; the one that left the top gives it back to what opened it.
    PageFrame* leftLayer = nullptr;
    for (PageFrame* frame : frames_ + removed) {
      ModalLayer* layer = frame->modalLayer();
      if (frame == newTop || !layer || !layer->isOpen()) continue;
      if (frame == oldTop && !topIsNew && layer->holdsKeyboard()) leftLayer = frame;
      layer->close();
    }
    focusTop(opener, leftLayer);
  }
  for (PageFrame* frame : removed) {
    const bool wasTop = frame == oldTop;
    if (animate && wasTop && newTop && !topIsNew) {
      // Back to a page that was already there: the old top leaves over it.
      frame->raise();
      leaving_.append(frame);
      frame->animation().reverse();
    } else if (animate && wasTop && topIsNew) {
      // Replaced by a new page: stays painted under it until the new page is in place.
      frame->stackUnder(newTop);
      leaving_.append(frame);
    } else {
      finishExit(frame);
    }
  }
  updateVisibility();
  if (newTop != oldTop) emit topChanged(topKey());
  if (onSettled_) onSettled_();
}

void PageStackView::finishExit(PageFrame* frame) {
  leaving_.removeAll(frame);
  frame->animation().stop();
  // A page that took the keyboard back on its way out (nothing of the kit gives it, but a control may take
  // it itself) gives it up before it hides.
  if (QWidget* focused = QApplication::focusWidget(); focused && frame->isAncestorOf(focused))
    focusTop(nullptr, nullptr);
  frame->hide();
  // Later: the page may be leaving from inside one of its own event handlers (a back button). It stays a
  // child until then, so that it never outlives this view (and what its screen uses).
  frame->deleteLater();
  updateVisibility();
  if (onSettled_) onSettled_();
}

void PageStackView::frameSettled(PageFrame* frame, ClockAnimation::Status status) {
  if (status == ClockAnimation::Status::dismissed && leaving_.contains(frame)) {
    finishExit(frame);
    return;
  }
  if (status != ClockAnimation::Status::completed) return;
  // Pages that waited under a page coming in go once no page is coming in any more.
  for (PageFrame* entering : frames_) {
    if (entering->isAnimating()) return;
  }
  for (const QPointer<PageFrame>& waiting : QList<QPointer<PageFrame>>(leaving_)) {
    if (waiting && !waiting->isAnimating()) finishExit(waiting);
  }
  updateVisibility();
  if (onSettled_) onSettled_();
}

void PageStackView::updateVisibility() {
  // Top down in painting order: each page is shown while every page above it lets the pages below show.
  const QObjectList& children = this->children();
  bool showing = true;
  for (auto it = children.crbegin(); it != children.crend(); ++it) {
    auto* frame = qobject_cast<PageFrame*>(*it);
    if (!frame || !(frames_.contains(frame) || leaving_.contains(frame))) continue;
    frame->setVisible(showing);
    if (showing && !frame->showsBelow()) showing = false;
  }
}

void PageStackView::focusTop(QWidget* opener, PageFrame* leftLayer) {
  if (frames_.isEmpty()) return;
  if (leftLayer && leftLayer->modalLayer()->giveBack()) return;
  PageFrame* top = frames_.last();
  ModalLayer* layer = top->modalLayer();
  QWidget* focused = QApplication::focusWidget();
  if (focused && top->isAncestorOf(focused) && !layer) return;
  // Kept outside the stack on a control (a dialog's, the rail's), not on the window itself: a dialog whose
  // action took its opener away leaves the keyboard with the window for the next page. A see-through page
  // takes it wherever it is: the window behind is out of reach while the page shows.
  if (focused && !isAncestorOf(focused) && !focused->isAncestorOf(this) && focused->isVisible() &&
      !focused->isWindow() && !layer)
    return;
  // On the screen's first control, which is named and shows the ring, not on the screen's nameless frame; a
  // screen with nothing to act on yet (still loading) holds the keyboard itself.
  QWidget* screen = top->screen();
  const auto usable = [top](const QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && top->isAncestorOf(w) && !isLeaving(w);
  };
  const bool returning = coveredFocusKey_.contains(top->key());
  QWidget* first = coveredFocus_.take(top->key());
  const QString key = coveredFocusKey_.take(top->key());
  if (!usable(first)) first = focusTargetNamed(top, key);
  if (const auto* back = dynamic_cast<const FocusOnReturn*>(screen); !usable(first) && returning && back)
    first = back->focusOnReturn();
  if (!usable(first)) first = screen->focusProxy() ? nullptr : initialFocusOf(screen);
  if (layer) {
    if (focused && top->isAncestorOf(focused)) first = focused;
    layer->setOnEscape(onLayerEscape_);
    if (layer->isOpen()) {
      // Still on top, while a page under it that took the keyboard itself leaves: the keyboard comes back
      // to the top's home, not to whatever the window's chain finds next as that page hides.
      if (!focused || (isAncestorOf(focused) && !top->isAncestorOf(focused)))
        (first ? first : screen)->setFocus(Qt::TabFocusReason);
    } else {
      // A page back on top after one over it left keeps the opener it first had.
      layer->open(first ? first : screen, layer->isClosed() ? nullptr : opener);
    }
  } else {
    (first ? first : screen)->setFocus(Qt::TabFocusReason);
  }
  for (auto it = coveredFocus_.begin(); it != coveredFocus_.end();)
    it = frameFor(it.key()) ? std::next(it) : coveredFocus_.erase(it);
  for (auto it = coveredFocusKey_.begin(); it != coveredFocusKey_.end();)
    it = frameFor(it.key()) ? std::next(it) : coveredFocusKey_.erase(it);
}

QStringList PageStackView::keys() const {
  QStringList out;
  for (PageFrame* frame : frames_) out.append(frame->key());
  return out;
}

QWidget* PageStackView::screenFor(const QString& key) const {
  PageFrame* frame = frameFor(key);
  return frame ? frame->screen() : nullptr;
}

QWidget* PageStackView::topScreen() const { return frames_.isEmpty() ? nullptr : frames_.last()->screen(); }

QString PageStackView::topKey() const { return frames_.isEmpty() ? QString() : frames_.last()->key(); }

bool PageStackView::isAnimating() const {
  for (PageFrame* frame : frames_) {
    if (frame->isAnimating()) return true;
  }
  for (const QPointer<PageFrame>& frame : leaving_) {
    if (frame) return true;
  }
  return false;
}

void PageStackView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show: a stack shown again (a pane's, as a page over the whole window closes) leaves the
  // keyboard to the kit, which gives it back to the control it was on.
  if (std::exchange(shownBefore_, true) || frames_.isEmpty()) return;
  // Pages put in before the stack showed found no control that takes the keyboard yet (none shows): the
  // keyboard was left on the top's screen frame, or on what holds the stack (the window's root), which a
  // reader says as a nameless panel, or nowhere. Now that they show, the top's first control takes it, so
  // that the first screen is heard without a key pressed.
  PageFrame* top = frames_.last();
  if (top->modalLayer()) return;  // a see-through page on top holds the keyboard by its layer's rule
  QWidget* focused = window()->focusWidget();
  QWidget* screen = top->screen();
  if (focused && focused != this && !focused->isAncestorOf(this) && focused != screen && focused != top)
    return;
  if (QWidget* first = screen->focusProxy() ? nullptr : initialFocusOf(screen))
    first->setFocus(Qt::TabFocusReason);
}

void PageStackView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (PageFrame* frame : frames_) frame->layoutIn(rect());
  for (const QPointer<PageFrame>& frame : leaving_) {
    if (frame) frame->layoutIn(rect());
  }
}

}  // namespace halvoren
