#include "app/core/navigation/panes/module_pane_pages.h"

#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_width_handover.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/layout_breakpoints.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QWidget>

namespace halvoren {

ModulePanePages::ModulePanePages(QWidget* owner)
    : owner_(owner),
      pages_(new QStackedLayout(owner)),
      narrowPage_(new QWidget(owner)),
      framePage_(new QWidget(owner)) {
  pages_->setContentsMargins(0, 0, 0, 0);
  pages_->addWidget(narrowPage_);
  pages_->addWidget(framePage_);
}

void ModulePanePages::setNarrowScreen(QWidget* screen, int maxWidth) {
  auto* row = new QHBoxLayout(narrowPage_);
  row->setContentsMargins(0, 0, 0, 0);
  screen->setMaximumWidth(maxWidth);
  row->addStretch(0);
  row->addWidget(screen, 1);
  row->addStretch(0);
}

void ModulePanePages::setMaster(QWidget* master, MasterDetailFrameOptions options) {
  keyPrefix_ = options.keyPrefix;
  frame_.build(framePage_, master, std::move(options));
}

void ModulePanePages::showTwoPane(bool twoPane) {
  QWidget* page = twoPane ? framePage_ : narrowPage_;
  if (pages_->currentWidget() != page) pages_->setCurrentWidget(page);
}

bool ModulePanePages::followWidth() {
  const bool twoPane = isTwoPaneLayout(owner_);
  const bool changed = twoPane != twoPane_;
  twoPane_ = twoPane;
  showTwoPane(twoPane_);
  return changed;
}

void ModulePanePages::showDetail(ModulePaneDetail detail) {
  shownName_ = detail.name;
  frame_.showDetail({.root = detail.root,
                     .onCloseRoot = detail.hasDetail ? std::move(detail.onClose) : std::function<void()>(),
                     .elevateRoot = detail.elevateRoot,
                     .name = std::move(detail.name)},
                    detail.hasDetail);
  frame_.panes()->setCollapsible(detail.collapsible);
  frame_.panes()->setCollapsed(collapsed_);
  placeDetailBottom();
}

void ModulePanePages::placeDetailBottom() {
  if (collapsedBottom_)
    frame_.detailLayout()->setContentsMargins(0, 0, 0, collapsed_ ? *collapsedBottom_ : 0);
}

QString ModulePanePages::itemKey(std::optional<qint64> id) const {
  return keyPrefix_ + u'-' + (id ? QString::number(*id) : placeholderName_);
}

QString ModulePanePages::itemKey(const QString& key) const { return keyPrefix_ + u'-' + key; }

void ModulePanePages::showItem(std::optional<qint64> id, QWidget* root, std::function<void()> onClose) {
  showDetail({.root = root,
              .name = itemKey(id),
              .elevateRoot = true,
              .hasDetail = id.has_value(),
              .collapsible = id.has_value(),
              .onClose = std::move(onClose)});
}

void ModulePanePages::showItem(const QString& key, QWidget* root, std::function<void()> onClose) {
  showDetail({.root = root,
              .name = itemKey(key),
              .elevateRoot = true,
              .hasDetail = true,
              .collapsible = true,
              .onClose = std::move(onClose)});
}

void ModulePanePages::setActive(bool active) {
  active_ = active;
  if (frame_.back()) frame_.back()->setActive(active_);
  if (handover_) handover_->setActive(active_);
}

void ModulePanePages::handOverAcrossWidth(foundation::ProviderContainer& container,
                                          PaneWidthHandoverHooks hooks) {
  handover_ = new PaneWidthHandover(container, owner_, std::move(hooks));
  handover_->setActive(active_);
}

void ModulePanePages::toggleCollapsed() {
  collapsed_ = !collapsed_;
  frame_.panes()->setCollapsed(collapsed_);
  placeDetailBottom();
  if (onCollapsedChanged_) onCollapsedChanged_(collapsed_);
}

void ModulePanePages::expand() {
  collapsed_ = false;
  frame_.panes()->setCollapsed(false);
  placeDetailBottom();
  if (onCollapsedChanged_) onCollapsedChanged_(false);
}

}  // namespace halvoren
