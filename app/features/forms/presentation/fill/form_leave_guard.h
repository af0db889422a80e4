// FormLeaveGuard: every way of leaving a screen that fills a form — its top bar's back, Escape (or a
// keyboard's Back key) that no field takes, the mouse's back button pressed anywhere over the screen, and a
// pop of its page asked by the router or by the pane the page sits in — asks first while the form holds typed
// answers (confirmDiscardAnswers); with nothing typed it leaves at once. Keeping the answers leaves the screen
// as it was; discarding them runs onDiscard, then leave.
//
//   guard_ = new FormLeaveGuard(this, {.hasTypedAnswers = [this] { return hasTypedAnswers(); },
//                                      .onDiscard = [this] { discardDraft(); },
//                                      .leave = [this] { leave(); }});
//   topBar_->setOnBack([this] { guard_->requestLeave(); });
//   router->setPopVeto(pageKey, guard->popVeto());   // the page of a route; a pane's page installs its own
//
// A child of the screen, gone with it; the veto is safe after that. UI thread only.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class FormLeaveGuard : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<bool()> hasTypedAnswers;
    // The answers were thrown away (a draft kept for the form ends).
    std::function<void()> onDiscard;
    std::function<void()> leave;
  };

  FormLeaveGuard(QWidget* screen, Hooks hooks);
  ~FormLeaveGuard() override;

  // True when there is nothing to keep or the member chose to discard; false while the question is already
  // on screen.
  QCoro::Task<bool> confirmLeaving();
  // Leaves once confirmLeaving allows it.
  QCoro::Task<> leaveAsking();
  // What a back gesture does: leaveAsking, started and not awaited.
  void requestLeave();
  // A pop veto (true keeps the page) that asks instead of letting typed answers go.
  std::function<bool()> popVeto();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool holdsAnswers() const;

  QPointer<QWidget> screen_;
  Hooks hooks_;
  bool asking_ = false;
  // Discarded on the way out: the pop that follows is not asked again.
  bool discarded_ = false;
  bool paneVetoInstalled_ = false;
};

}  // namespace halvoren
