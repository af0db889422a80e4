#include "app/core/ui/overlay/modal_layer.h"

#include "app/core/ui/common/accessible_dialog.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/keyboard_home.h"
#include "app/core/ui/common/rebuilt_part.h"

#include <QtCore/QVariant>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace {

constexpr char kLayerOf[] = "halvoren-modal-layer";

bool takesKeyboardNow(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// The layers open now, in the order they opened: the last one of a window is its top.
QList<QPointer<ModalLayer>>& openLayers() {
  static QList<QPointer<ModalLayer>> layers;
  return layers;
}

// Gives the keyboard to `opener` once it shows again (a picture flying back into it hides it meanwhile),
// unless the keyboard has found a place of its own by then.
class GiveOnShow : public QObject {
 public:
  GiveOnShow(QWidget* opener, QWidget* closedArea) : QObject(opener), area_(closedArea) {
    opener->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* opener = static_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    const bool unplaced = !focus || (area_ && (focus == area_ || area_->isAncestorOf(focus)));
    if (unplaced && opener->isVisible() && opener->isEnabled() && !isLeaving(opener)) giveKeyboard(opener);
    deleteLater();
    opener->removeEventFilter(this);
    return false;
  }

 private:
  QPointer<QWidget> area_;
};

}  // namespace

ModalLayer::ModalLayer(QWidget* area) : QObject(area), area_(area) {
  area_->setProperty(kLayerOf, QVariant::fromValue(static_cast<QObject*>(this)));
  markKeyboardPane(area_);
}

ModalLayer::~ModalLayer() {
  qApp->removeEventFilter(this);
  openLayers().removeAll(this);
  openLayers().removeAll(nullptr);
}

ModalLayer* ModalLayer::of(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* layer = qobject_cast<ModalLayer*>(w->property(kLayerOf).value<QObject*>())) return layer;
  }
  return nullptr;
}

ModalLayer* ModalLayer::top(const QWidget* context) {
  if (!context) return nullptr;
  const QWidget* window = context->window();
  const QList<QPointer<ModalLayer>>& layers = openLayers();
  for (auto it = layers.crbegin(); it != layers.crend(); ++it) {
    ModalLayer* layer = *it;
    if (layer && layer->open_ && layer->area_->window() == window && layer->area_->isVisible()) return layer;
  }
  return nullptr;
}

void ModalLayer::open(QWidget* first, QWidget* opener) {
  if (open_) return;
  if (!opener && returnFocus_.isEmpty()) {
    // The control that had the keyboard in this window, even while another window has it (a file picker
    // that has just closed, whose window the system has not yet handed back).
    opener = QApplication::focusWidget();
    if (QWidget* window = area_->window(); !opener || opener->window() != window)
      opener = window->focusWidget();
  }
  if (opener && !area_->isAncestorOf(opener)) {
    returnFocus_ = {opener};
    returnKey_ = focusKeyWithin(opener, opener->window());
    openerPane_ = keyboardPaneOf(opener);
    if (ModalLayer* under = of(opener)) returnFocus_ += under->returnFocus_;
  }
  open_ = true;
  closed_ = false;
  openLayers().removeAll(nullptr);
  openLayers().append(this);
  // Escape, and Tab from a control outside the layer, must reach it from any control, including one that
  // keeps keys for itself.
  qApp->installEventFilter(this);
  setAccessibleModalLayer(area_, true);
  if (!takesKeyboardNow(first)) {
    const QList<QWidget*> stops = tabStops();
    first = stops.isEmpty() ? nullptr : stops.first();
  }
  if (first) {
    first->setFocus(Qt::TabFocusReason);
  } else {
    area_->setFocus(Qt::OtherFocusReason);
  }
}

void ModalLayer::close() {
  if (!open_) return;
  open_ = false;
  closed_ = true;
  qApp->removeEventFilter(this);
  openLayers().removeAll(this);
  setAccessibleModalLayer(area_, false);
}

QList<QWidget*> ModalLayer::tabStops() const { return tabStopsIn(area_); }

bool ModalLayer::cycle(bool next) {
  const QList<QWidget*> stops = tabStops();
  if (stops.isEmpty()) return true;
  const qsizetype at = stops.indexOf(QApplication::focusWidget());
  qsizetype to = 0;
  if (at < 0) {
    to = next ? 0 : stops.size() - 1;
  } else {
    to = (at + (next ? 1 : -1) + stops.size()) % stops.size();
  }
  stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

bool ModalLayer::holdsKeyboard() const {
  QWidget* focused = QApplication::focusWidget();
  return focused == nullptr || focused == area_ || area_->isAncestorOf(focused);
}

bool ModalLayer::giveBack() {
  const auto takes = [this](const QWidget* w) {
    // A control inside a layer that has closed meanwhile is on its way out, though not hidden yet.
    const ModalLayer* layer = of(w);
    return takesKeyboardNow(w) && w != area_ && !area_->isAncestorOf(w) && !(layer && layer->closed_) &&
           !isLeaving(w);
  };
  QList<QWidget*> candidates;
  for (const QPointer<QWidget>& w : returnFocus_) candidates.append(w.data());
  // The opener's screen built it again under the layer (a change of language, a list that reloaded): the
  // control of the same name stands in its place.
  if (!returnKey_.isEmpty() && !candidates.isEmpty() && !takes(candidates.first()))
    candidates.insert(1, focusTargetNamed(area_->window(), returnKey_));
  for (QWidget* w : candidates) {
    if (takes(w)) {
      giveKeyboard(w);
      return true;
    }
  }
  // The opener is only out of sight for a moment (a picture flies back into it): it takes the keyboard as
  // it shows.
  if (QWidget* opener = candidates.value(0); opener && opener->isHidden() && opener->isEnabled() &&
                                             !isLeaving(opener) && opener->window()->isVisible()) {
    new GiveOnShow(opener, area_);
    // Nowhere meanwhile: left on a control that hides with the layer, it would go on to the window's next.
    if (QWidget* focus = QApplication::focusWidget(); focus && (focus == area_ || area_->isAncestorOf(focus)))
      focus->clearFocus();
    return true;
  }
  // The opener went with its part: the kit's rule in the pane it lay in, never the window's first control.
  if (QWidget* home =
          openerPane_ && openerPane_->isVisible() ? keyboardHome(openerPane_, returnKey_) : nullptr;
      home && takes(home)) {
    home->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

bool ModalLayer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !open_) return false;
  auto* target = qobject_cast<QWidget*>(watched);
  if (!target || target->window() != area_->window() || top(area_) != this) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && onEscape_) {
    onEscape_();
    return true;
  }
  // Inside the layer Tab goes round through its area's own focusNextPrevChild; from anywhere else (the
  // keyboard left behind, or on the window itself) it comes into the layer.
  const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
  const QWidget* focused = QApplication::focusWidget();
  if (tab && (!focused || (focused != area_ && !area_->isAncestorOf(focused))))
    return cycle(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
  return false;
}

}  // namespace halvoren
