#include "app/core/navigation/panes/pane_navigator_controller.h"

#include "app/core/navigation/panes/pane_navigator_host.h"

#include "foundation/async/error.h"
#include "foundation/async/microtask.h"

namespace halvoren {

PaneNavigatorController::PaneNavigatorController(QObject* parent) : QObject(parent) {}

PaneNavigatorController::~PaneNavigatorController() { lifetime_.end(); }

bool PaneNavigatorController::isAttached() const { return !host_.isNull(); }

PaneNavigatorHost* PaneNavigatorController::host() const { return host_.data(); }

QCoro::Task<std::any> PaneNavigatorController::push(QWidget* page, bool elevate) {
  if (!host_) {
    throw foundation::StateError(
        QStringLiteral("PaneNavigatorController::push needs an attached pane navigator"));
  }
  return host_->push(page, elevate);
}

bool PaneNavigatorController::maybePop(std::any result) {
  return host_ && host_->maybePop(std::move(result));
}

bool PaneNavigatorController::closeRoot() {
  if (!closeRoot_) return false;
  // A copy: the callback may clear the selection and so replace the host and this callback.
  auto callback = closeRoot_;
  callback();
  return true;
}

void PaneNavigatorController::dispose() {
  disposed_ = true;
  disconnect(this, &PaneNavigatorController::changed, nullptr, nullptr);
}

void PaneNavigatorController::attach(PaneNavigatorHost* host, std::function<void()> closeRoot) {
  host_ = host;
  closeRoot_ = std::move(closeRoot);
  depth_ = 0;
  scheduleNotify();
}

void PaneNavigatorController::detach(PaneNavigatorHost* host) {
  // A host replaced by a newer one must not undo the newer attachment.
  if (host_ != host) return;
  host_ = nullptr;
  closeRoot_ = {};
  depth_ = 0;
  scheduleNotify();
}

void PaneNavigatorController::updateCloseRoot(PaneNavigatorHost* host, std::function<void()> closeRoot) {
  if (host_ != host) return;
  closeRoot_ = std::move(closeRoot);
}

void PaneNavigatorController::recount(int delta) {
  depth_ = std::max(0, depth_ + delta);
  scheduleNotify();
}

void PaneNavigatorController::scheduleNotify() {
  if (notifyPending_ || disposed_) return;
  notifyPending_ = true;
  foundation::postMicrotask([this, alive = lifetime_.token()] {
    if (!alive) return;
    notifyPending_ = false;
    if (!disposed_) emit changed();
  });
}

}  // namespace halvoren
