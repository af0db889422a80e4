#include "app/features/forms/presentation/fill/form_leave_guard.h"

#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/features/forms/presentation/fill/form_discard_prompt.h"

#include "foundation/async/spawn.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

namespace halvoren {

using namespace Qt::StringLiterals;

FormLeaveGuard::FormLeaveGuard(QWidget* screen, Hooks hooks)
    : QObject(screen), screen_(screen), hooks_(std::move(hooks)) {
  // A click on the page itself takes the keyboard, so that Escape reaches it there too.
  if (screen->focusPolicy() == Qt::NoFocus) screen->setFocusPolicy(Qt::ClickFocus);
  screen->installEventFilter(this);
  // The mouse's back button is the desktop's back gesture wherever it is pressed over the screen.
  qApp->installEventFilter(this);
}

FormLeaveGuard::~FormLeaveGuard() { qApp->removeEventFilter(this); }

bool FormLeaveGuard::holdsAnswers() const {
  return !discarded_ && hooks_.hasTypedAnswers && hooks_.hasTypedAnswers();
}

QCoro::Task<bool> FormLeaveGuard::confirmLeaving() {
  if (!holdsAnswers()) co_return true;
  if (asking_) co_return false;  // the question is on screen already
  QPointer<FormLeaveGuard> self(this);
  asking_ = true;
  const bool discard = co_await confirmDiscardAnswers(screen_);
  if (!self) co_return discard;
  asking_ = false;
  if (discard) {
    discarded_ = true;
    if (hooks_.onDiscard) hooks_.onDiscard();
  }
  co_return discard;
}

QCoro::Task<> FormLeaveGuard::leaveAsking() {
  QPointer<FormLeaveGuard> self(this);
  const bool leaving = co_await confirmLeaving();
  if (leaving && self && self->hooks_.leave) self->hooks_.leave();
}

void FormLeaveGuard::requestLeave() { foundation::spawn(leaveAsking(), u"[FormFill]"_s); }

std::function<bool()> FormLeaveGuard::popVeto() {
  QPointer<FormLeaveGuard> self(this);
  return [self] {
    if (!self || !self->holdsAnswers()) return false;
    self->requestLeave();
    return true;
  };
}

bool FormLeaveGuard::eventFilter(QObject* watched, QEvent* event) {
  QWidget* screen = screen_;
  if (!screen) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      // What a field does not take comes up to the screen: Escape (and a keyboard's Back key) is the back
      // gesture here.
      const auto* key = static_cast<QKeyEvent*>(event);
      if (watched != screen || (key->key() != Qt::Key_Escape && key->key() != Qt::Key_Back)) break;
      event->accept();
      requestLeave();
      return true;
    }
    case QEvent::MouseButtonPress: {
      const auto* press = static_cast<QMouseEvent*>(event);
      auto* target = qobject_cast<QWidget*>(watched);
      if (press->button() != Qt::BackButton || !screen->isVisible() || !target ||
          (target != screen && !screen->isAncestorOf(target)))
        break;
      requestLeave();
      return true;
    }
    case QEvent::Show:
      // A page pushed inside a pane: the pane's stack asks here before it pops it. On the main router the
      // screen's registration gives the veto.
      if (watched != screen || paneVetoInstalled_) break;
      if (PaneNavigatorController* pane = PaneNavigatorScope::maybeOf(screen)) {
        if (PaneNavigatorHost* host = pane->host()) {
          host->setPopVeto(screen, popVeto());
          paneVetoInstalled_ = true;
        }
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace halvoren
