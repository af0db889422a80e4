#include "app/core/navigation/panes/pane_width_handover.h"

#include "app/core/navigation/app_router.h"
#include "app/core/responsive/layout_breakpoints.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/microtask.h"
#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kArea = u"[PaneHandover]"_s;
const QString kHomePath = u"/home"_s;

std::shared_ptr<foundation::Router> routerOf(foundation::ProviderContainer& container) {
  try {
    return container.read(appRouterProvider);
  } catch (const std::exception& e) {
    foundation::debugPrint(kArea + u" no router: "_s + QString::fromUtf8(e.what()));
    return nullptr;
  }
}

bool isHomePage(const foundation::RouterPage& page) { return page.state.path == kHomePath; }

}  // namespace

PaneWidthHandover::PaneWidthHandover(foundation::ProviderContainer& container, QWidget* pane,
                                     PaneWidthHandoverHooks hooks)
    : QObject(pane), container_(&container), pane_(pane), hooks_(std::move(hooks)) {
  pane->installEventFilter(this);
  watchWindow();
}

PaneWidthHandover::~PaneWidthHandover() {
  if (window_ && window_ != pane_) window_->removeEventFilter(this);
}

void PaneWidthHandover::watchWindow() {
  if (!pane_) return;
  QWidget* window = pane_->window();
  if (window == window_) return;
  if (window_ && window_ != pane_) window_->removeEventFilter(this);
  window_ = window;
  if (window_ != pane_) window_->installEventFilter(this);
  twoPane_ = isTwoPaneLayout(pane_);
}

bool PaneWidthHandover::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pane_ && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
    watchWindow();
  } else if (watched == window_ && event->type() == QEvent::Resize && pane_) {
    const bool twoPane = isTwoPaneLayout(pane_);
    if (twoPane_ != twoPane) crossed(twoPane);
  }
  return QObject::eventFilter(watched, event);
}

void PaneWidthHandover::crossed(bool twoPane) {
  twoPane_ = twoPane;
  if (!active_) return;
  // The router's pages change after this resize has reached every widget of the window.
  QPointer<PaneWidthHandover> self(this);
  foundation::postMicrotask([self, twoPane] {
    if (self && self->active_ && self->twoPane_ == twoPane) self->handOver(twoPane);
  });
}

void PaneWidthHandover::handOver(bool twoPane) {
  auto router = routerOf(*container_);
  if (!router) return;
  const QList<foundation::RouterPage>& pages = router->pages();
  if (pages.isEmpty()) return;
  if (twoPane) {
    if (pages.size() < 2 || !isHomePage(pages[pages.size() - 2]) || !hooks_.adopt) return;
    const foundation::RouteState page = pages.last().state;
    if (!hooks_.adopt(page)) return;
    router->pop();
    return;
  }
  if (!isHomePage(pages.last()) || !hooks_.openItem) return;
  std::optional<PaneItemPage> item = hooks_.openItem();
  if (!item) return;
  if (hooks_.close) hooks_.close();
  foundation::spawn(router->push(item->location, std::move(item->extra)), kArea);
}

}  // namespace halvoren
