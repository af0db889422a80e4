#include "app/core/navigation/panes/pane_navigator_host.h"

#include "app/core/navigation/panes/opened_beside_announcement.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/view/page_stack_view.h"
#include "app/core/responsive/elevated_pane_surface.h"
#include "app/core/ui/common/tab_chain_place.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

const QString kRootKey = QStringLiteral("root");

QCoro::Task<std::any> awaitResult(foundation::SharedFuture<std::any> result) { co_return co_await result; }

}  // namespace

PaneNavigatorHost::PaneNavigatorHost(PaneNavigatorController* controller, QWidget* root,
                                     std::function<void()> onCloseRoot, bool elevateRoot, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      stack_(new PageStackView(this)),
      // A child of the host from the start, as the root's surface is of the slot: a root put into a widget
      // of its own would stand in a window of its own, and its Tab stops would join the client's window
      // after its last control, in an order of their own.
      rootSlot_(new QWidget(this)),
      elevateRoot_(elevateRoot),
      observer_(controller) {
  setObjectName(QStringLiteral("pane-navigator"));
  // Escape over a see-through page of the pane (a viewer opened in it) closes it, as a back would.
  stack_->setOnLayerEscape([this] { maybePop(); });
  rootSlot_->setObjectName(QStringLiteral("pane-root-slot"));
  auto* layout = new QVBoxLayout(rootSlot_);
  layout->setContentsMargins(0, 0, 0, 0);
  root_ = root;
  placeRoot();
  if (controller_) controller_->attach(this, std::move(onCloseRoot));
  showPages();
  observer_.didPush(false);
}

PaneNavigatorController* PaneNavigatorHost::controller() const { return controller_; }

PaneNavigatorHost::~PaneNavigatorHost() {
  if (controller_) controller_->detach(this);
  for (Entry& entry : entries_) {
    if (entry.result) entry.result->tryComplete(std::any());
  }
}

void PaneNavigatorHost::placeRoot() {
  auto* layout = rootSlot_->layout();
  if (root_) root_->setParent(rootSlot_);
  // The old surface holds nothing of value once the root has left it.
  if (rootSurface_) delete rootSurface_.data();
  QWidget* shown = root_;
  if (root_ && elevateRoot_) {
    auto* surface = new ElevatedPaneSurface(root_, rootSlot_);
    rootSurface_ = surface;
    shown = surface;
  }
  if (shown) {
    layout->addWidget(shown);
    shown->show();
    root_->show();
    // A root given later (a newer copy of the open item) is made apart from the window too.
    takeTabChainPlace(shown);
  }
}

void PaneNavigatorHost::setRoot(QWidget* root) {
  if (root == root_) return;
  QWidget* old = root_;
  root_ = root;
  if (old) {
    rootSlot_->layout()->removeWidget(old);
    old->hide();
    // Later: the old root may be replaced from one of its own handlers.
    old->deleteLater();
  }
  placeRoot();
}

void PaneNavigatorHost::setElevateRoot(bool elevate) {
  if (elevate == elevateRoot_) return;
  elevateRoot_ = elevate;
  placeRoot();
}

void PaneNavigatorHost::setOnCloseRoot(std::function<void()> onCloseRoot) {
  if (controller_) controller_->updateCloseRoot(this, std::move(onCloseRoot));
}

QWidget* PaneNavigatorHost::topPage() const {
  return entries_.empty() ? nullptr : entries_.back().page.data();
}

QCoro::Task<std::any> PaneNavigatorHost::push(QWidget* page, bool elevate) {
  foundation::Completer<std::any> result;
  Entry entry;
  entry.key = QStringLiteral("pane%1").arg(nextKey_++);
  entry.page = page;
  // The page is made by its opener apart from the window, and a surface of its own would be a window too:
  // both would join the client's window after its last control, so Tab would meet the page after everything
  // else. The surface belongs to the host from the start, and takes its place in the Tab chain once the
  // stack holds it.
  if (!elevate) page->setParent(this);
  QWidget* surface = elevate ? static_cast<QWidget*>(new ElevatedPaneSurface(page, this)) : page;
  entry.surface = surface;
  entry.result = result;
  entries_.push_back(std::move(entry));
  showPages();
  takeTabChainPlace(surface);
  observer_.didPush(true);
  // Pushed from the list beside the pane (a row that opens a page here rather than selecting an item), the
  // page is said as a new item's detail is; pushed from inside the pane, it takes the keyboard instead.
  sayOpenedBeside(this, page);
  return awaitResult(result.future());
}

bool PaneNavigatorHost::pop(std::any result) {
  if (entries_.empty()) return false;
  Entry top = std::move(entries_.back());
  entries_.pop_back();
  showPages();
  observer_.didPop(true);
  if (top.result) top.result->tryComplete(std::move(result));
  return true;
}

bool PaneNavigatorHost::maybePop(std::any result) {
  if (entries_.empty()) return false;
  if (const auto& veto = entries_.back().veto; veto && veto()) return false;
  return pop(std::move(result));
}

void PaneNavigatorHost::setPopVeto(QWidget* page, std::function<bool()> veto) {
  for (Entry& entry : entries_) {
    if (entry.page == page) entry.veto = std::move(veto);
  }
}

void PaneNavigatorHost::showPages() {
  QList<StackPage> pages;
  QWidget* slot = rootSlot_;
  pages.append(StackPage{kRootKey, {}, [slot] { return slot; }});
  for (const Entry& entry : entries_) {
    QWidget* surface = entry.surface;
    pages.append(StackPage{entry.key, {}, [surface] { return surface; }});
  }
  stack_->setPages(pages, /*animate=*/!pages.isEmpty() && stack_->topScreen() != nullptr);
}

void PaneNavigatorHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  stack_->setGeometry(rect());
}

}  // namespace halvoren
