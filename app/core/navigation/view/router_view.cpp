#include "app/core/navigation/view/router_view.h"

#include "app/core/navigation/view/page_stack_view.h"
#include "app/core/navigation/view/router_error_screen.h"

namespace halvoren {

using foundation::RouterPage;

RouterView::RouterView(std::shared_ptr<foundation::Router> router, QWidget* parent)
    : QWidget(parent), router_(std::move(router)), stack_(new PageStackView(this)) {
  setObjectName(QStringLiteral("router-view"));
  stack_->setObjectName(QStringLiteral("router-page-stack"));
  // Escape over a full-screen viewer closes it wherever the keyboard is in it, as a back would.
  stack_->setOnLayerEscape([this] { router_->maybePop(); });
  showPages(false);
  // The stack-changed stream is synchronous: the view follows every change before the caller goes on.
  stackChanged_ = router_->stackChanged().listen([this](int) { showPages(true); });
  router_->attachOverlayHost(this);
}

RouterView::~RouterView() {
  router_->detachOverlayHost(this);
  stackChanged_.cancel();
}

void RouterView::showPages(bool animate) {
  QList<StackPage> pages;
  for (const RouterPage& page : router_->pages()) {
    pages.append(StackPage{page.key, page.page, [this, page] { return buildScreen(page); }});
  }
  // While the window holds its paints (a start building its first screen) the page being replaced was never
  // drawn: there is nothing on screen for the new one to come in from.
  stack_->setPages(pages, animate && updatesEnabled());
}

QWidget* RouterView::buildScreen(const RouterPage& page) {
  QWidget* screen = nullptr;
  RouterPage::Error error = page.error;
  if (error == RouterPage::Error::none) {
    if (page.route && page.route->builder) screen = page.route->builder(page.state);
    // A route that builds nothing is a location the app cannot show.
    if (!screen) error = RouterPage::Error::notFound;
  }
  if (!screen) {
    std::weak_ptr<foundation::Router> router = router_;
    screen = new RouterErrorScreen(error, page.state.location, [router] {
      if (auto r = router.lock()) r->go(kHomeLocation);
    });
  }
  return screen;
}

QWidget* RouterView::topScreen() const { return stack_->topScreen(); }

QWidget* RouterView::screenFor(const QString& pageKey) const { return stack_->screenFor(pageKey); }

void RouterView::insertOverlay(QWidget* entry, QWidget* below) {
  entry->setParent(this);
  entry->setGeometry(rect());
  const qsizetype at = below ? overlays_.indexOf(below) : -1;
  if (at >= 0) {
    entry->stackUnder(below);
    overlays_.insert(at, entry);
  } else {
    entry->raise();
    overlays_.append(entry);
  }
  entry->show();
}

void RouterView::removeOverlay(QWidget* entry) {
  const qsizetype at = overlays_.indexOf(entry);
  if (at < 0) return;
  overlays_.removeAt(at);
  entry->hide();
  // Later: an entry often removes itself from one of its own handlers.
  entry->deleteLater();
}

QList<QWidget*> RouterView::overlays() const {
  QList<QWidget*> out;
  for (const QPointer<QWidget>& entry : overlays_) {
    if (entry) out.append(entry);
  }
  return out;
}

void RouterView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  stack_->setGeometry(rect());
  for (const QPointer<QWidget>& entry : overlays_) {
    if (entry) entry->setGeometry(rect());
  }
}

}  // namespace halvoren
