#include "app/core/ui/overlay/modal_route.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/accessible_dialog.h"
#include "app/core/ui/common/accessible_menu.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_layer.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <utility>

namespace halvoren {

ModalRoute::ModalRoute(QWidget* content, PlaceContent place, bool barrierDismissible)
    : content_(content),
      place_(std::move(place)),
      barrierDismissible_(barrierDismissible),
      escapeCloses_(barrierDismissible),
      layer_(new ModalLayer(this)) {
  setObjectName(QStringLiteral("modal-route"));
  layer_->setOnEscape([this] {
    if (escapeCloses_) close();
  });
  content_->setParent(this);
  // The route holds the keyboard itself only while its content has no control (open() gives it then, so
  // that its keys still come here); it is never a Tab or click stop, which a reader would hear as a
  // nameless panel.
  setFocusPolicy(Qt::NoFocus);
}

namespace {

bool isUsable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// A menu at the pointer, or a nameless frame around a menu (a message's actions over its preview): the menu
// is what a reader reads, not a dialog around it.
bool holdsOnlyMenu(const QWidget* content) {
  if (isAccessibleMenu(content)) return true;
  if (!content->accessibleName().isEmpty()) return false;
  const QList<QWidget*> inside = content->findChildren<QWidget*>();
  return std::any_of(inside.cbegin(), inside.cend(), [](const QWidget* w) { return isAccessibleMenu(w); });
}

}  // namespace

ModalRoute::~ModalRoute() {
  // Gone with its window: the opener hears "closed without a result" on a later turn.
  if (!closed_) {
    closed_ = true;
    completer_.complete(std::any());
  }
}

ModalRoute* ModalRoute::of(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* route = dynamic_cast<const ModalRoute*>(w)) return const_cast<ModalRoute*>(route);
  }
  return nullptr;
}

ModalRoute* ModalRoute::top(const QWidget* context) {
  if (!context) return nullptr;
  const QObjectList& children = context->window()->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* route = qobject_cast<ModalRoute*>(*it);
    if (route && !route->closed_ && route->isVisible()) return route;
  }
  return nullptr;
}

bool ModalRoute::closeTop(const QWidget* context) {
  ModalRoute* route = top(context);
  if (!route || !route->escapeCloses_) return false;
  route->close();
  return true;
}

void ModalRoute::setDefaultButton(TapTarget* button) { defaultButton_ = button; }

void ModalRoute::markInitialFocus(QWidget* widget) { halvoren::markInitialFocus(widget); }

void ModalRoute::open(AppOverlay* overlay) {
  overlay_ = overlay;
  // The control that had the keyboard in this route's window, even while another window has it (a file
  // picker that has just closed, whose window the system has not yet handed back).
  QWidget* opener = QApplication::focusWidget();
  if (QWidget* window = overlay->window(); !opener || opener->window() != window)
    opener = window->focusWidget();
  overlay->insert(this, [](QWidget* entry, QSize window) { entry->setGeometry(QRect(QPoint(), window)); });
  // Read as a dialog under its title and message (a menu at the pointer is read as the menu it is), with
  // the window behind it out of the reader's view.
  if (!isAccessibleDialog(content_) && !holdsOnlyMenu(content_)) setAccessibleDialog(content_);
  content_->show();
  QWidget* first = initialFocus_.data();
  if (!first) first = markedInitialFocusOf(content_);
  // A field that took the focus as it was shown (autofocus) keeps it.
  if (QWidget* taken = window()->focusWidget(); !first && taken && content_->isAncestorOf(taken))
    first = taken;
  if (!first) first = defaultButton_.data();
  if (!isUsable(first) && initialFocusArea_) first = initialFocusOf(initialFocusArea_);
  // The keyboard is held inside the route, Escape reaches it from any control and the window behind is out
  // of the reader's view: the kit's one rule for what lies over the window.
  layer_->open(first, opener);
}

bool ModalRoute::focusNextPrevChild(bool next) { return layer_->cycle(next); }

void ModalRoute::close(std::any result) {
  if (closed_) return;
  if (closesForAction_) return closeForAction(std::move(result));
  closed_ = true;
  // The keyboard goes back where it was before the route opened, as a dialog gives it back, unless the close
  // moved it elsewhere on purpose; otherwise hiding the route hands it to the window's first control.
  const bool focusInside = layer_->holdsKeyboard();
  layer_->close();
  leave();
  if (focusInside) layer_->giveBack();
  completer_.complete(std::move(result));
}

void ModalRoute::closeForAction(std::any result) {
  if (closed_) return;
  closed_ = true;
  // Out of the pointer's and the reader's way at once; still shown, holding the keyboard, until the opener
  // has handled the result (its waiters resume on the microtask queue, which drains before this timer).
  setAttribute(Qt::WA_TransparentForMouseEvents);
  layer_->close();
  completer_.complete(std::move(result));
  QTimer::singleShot(0, this, [this] {
    // Parked on the window, not left on a control that hides with the route: the next screen places it.
    if (layer_->holdsKeyboard() && !layer_->giveBack()) window()->setFocus(Qt::OtherFocusReason);
    leave();
  });
}

void ModalRoute::leave() {
  QPointer<ModalRoute> self = this;
  auto done = [self] {
    if (!self) return;
    if (self->overlay_) {
      self->overlay_->remove(self);
    } else {
      self->hide();
      self->deleteLater();
    }
  };
  if (CloseTransition transition = std::exchange(closeTransition_, {})) {
    // Still on screen while it fades, but no longer in the way of the pointer or the reader.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleModalLayer(this, false);
    transition(done);
  } else {
    done();
  }
}

void ModalRoute::relayoutContent() {
  if (place_) place_(content_, size());
}

void ModalRoute::paintEvent(QPaintEvent*) {
  if (!dimmed_) return;
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).dimming);
}

void ModalRoute::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayoutContent();
}

void ModalRoute::mousePressEvent(QMouseEvent* event) {
  // Presses on the content never reach here; this is the barrier.
  if (barrierDismissible_ && !content_->geometry().contains(event->position().toPoint())) close();
}

void ModalRoute::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && escapeCloses_) {
    close();
    return;
  }
  // Reaches here only when the focused control did not take the key.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && defaultButton_ &&
      defaultButton_->isEnabled()) {
    defaultButton_->tap();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace halvoren
