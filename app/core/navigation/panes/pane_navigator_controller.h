// PaneNavigatorController: the handle of a master-detail screen on the navigator of its detail pane. Screens
// inside the pane push pages on it (usually through adaptivePush), the back handling pops them, and listeners
// follow the pane's depth (the number of pages above the pane's root).
//
//   auto* pane = new PaneNavigatorController(this);                       // owned by the master-detail
//   screen auto* host = new PaneNavigatorHost(pane, chatScreen, [this] { clearSelection(); }, false);
//   connect(pane, &PaneNavigatorController::changed, this, [pane] { qDebug() << pane->depth(); });
//   std::any picked = co_await pane->push(new ChatInfoScreen(chatId));
//
// One host is attached at a time: a newer host (a new selection) attaches before the old one goes, and only
// the attached host may detach or change the close callback. Depth changes are announced at most once per
// event-loop turn (after the turn's changes), never during a navigation; nothing is announced after
// dispose(). UI thread only. The controller outlives the hosts it serves only as a QObject: a host that goes
// detaches itself.
#pragma once

#include "foundation/async/lifetime.h"

#include "foundation/async/task.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <any>
#include <functional>

class QWidget;

namespace halvoren {

class PaneNavigatorHost;

class PaneNavigatorController : public QObject {
  Q_OBJECT

 public:
  explicit PaneNavigatorController(QObject* parent = nullptr);
  ~PaneNavigatorController() override;

  // Pushes `page` above the pane's pages, on an elevated pane surface unless `elevate` is false, and
  // completes with the value the page is popped with (empty when it goes otherwise). Throws StateError
  // without an attached host (the caller keeps `page` then).
  QCoro::Task<std::any> push(QWidget* page, bool elevate = true);
  // Pops the top page unless its veto refuses; false when nothing was popped or no host is attached.
  bool maybePop(std::any result = {});
  // Closes the pane's open detail through the host's callback; false when there is none.
  bool closeRoot();
  int depth() const { return depth_; }
  bool isAttached() const;
  PaneNavigatorHost* host() const;

  // No notification is sent afterwards; listeners are let go.
  void dispose();
  bool isDisposed() const { return disposed_; }

  // For PaneNavigatorHost only.
  void attach(PaneNavigatorHost* host, std::function<void()> closeRoot);
  void detach(PaneNavigatorHost* host);
  void updateCloseRoot(PaneNavigatorHost* host, std::function<void()> closeRoot);
  // For PaneDepthObserver only.
  void recount(int delta);

 signals:
  void changed();

 private:
  void scheduleNotify();

  QPointer<PaneNavigatorHost> host_;
  std::function<void()> closeRoot_;
  int depth_ = 0;
  bool notifyPending_ = false;
  bool disposed_ = false;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
