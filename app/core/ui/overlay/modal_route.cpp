#include "app/core/ui/overlay/modal_route.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/overlay/app_overlay.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

namespace halvoren {

ModalRoute::ModalRoute(QWidget* content, PlaceContent place, bool barrierDismissible)
    : content_(content), place_(std::move(place)), barrierDismissible_(barrierDismissible) {
  setObjectName(QStringLiteral("modal-route"));
  content_->setParent(this);
  setFocusPolicy(Qt::StrongFocus);
}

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

void ModalRoute::open(AppOverlay* overlay) {
  overlay_ = overlay;
  returnFocus_ = QApplication::focusWidget();
  overlay->insert(this, [](QWidget* entry, QSize window) { entry->setGeometry(QRect(QPoint(), window)); });
  content_->show();
  setFocus();
}

void ModalRoute::close(std::any result) {
  if (closed_) return;
  closed_ = true;
  // The keyboard goes back where it was before the route opened, as a dialog gives it back, unless the close
  // moved it elsewhere on purpose; otherwise hiding the route hands it to the window's first control.
  QWidget* focused = QApplication::focusWidget();
  const bool focusInside = focused == nullptr || focused == this || isAncestorOf(focused);
  if (overlay_) {
    overlay_->remove(this);
  } else {
    hide();
    deleteLater();
  }
  if (focusInside && returnFocus_ && returnFocus_->isVisible() && returnFocus_->isEnabled()) {
    returnFocus_->setFocus(Qt::OtherFocusReason);
  }
  completer_.complete(std::move(result));
}

void ModalRoute::relayoutContent() {
  if (place_) place_(content_, size());
}

void ModalRoute::paintEvent(QPaintEvent*) {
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
  if (event->key() == Qt::Key_Escape && barrierDismissible_) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace halvoren
