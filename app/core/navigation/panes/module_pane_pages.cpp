#include "app/core/navigation/panes/module_pane_pages.h"

#include "app/core/responsive/adaptive_two_pane.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QWidget>

namespace halvoren {

ModulePanePages::ModulePanePages(QWidget* owner)
    : pages_(new QStackedLayout(owner)), narrowPage_(new QWidget(owner)), framePage_(new QWidget(owner)) {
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
  frame_.build(framePage_, master, std::move(options));
}

void ModulePanePages::showTwoPane(bool twoPane) {
  QWidget* page = twoPane ? framePage_ : narrowPage_;
  if (pages_->currentWidget() != page) pages_->setCurrentWidget(page);
}

void ModulePanePages::showDetail(ModulePaneDetail detail) {
  frame_.showDetail({.root = detail.root,
                     .onCloseRoot = detail.hasDetail ? std::move(detail.onClose) : std::function<void()>(),
                     .elevateRoot = detail.elevateRoot,
                     .name = std::move(detail.name)},
                    detail.hasDetail);
  frame_.panes()->setCollapsible(detail.collapsible);
  frame_.panes()->setCollapsed(collapsed_);
}

void ModulePanePages::toggleCollapsed() {
  collapsed_ = !collapsed_;
  frame_.panes()->setCollapsed(collapsed_);
  if (onCollapsedChanged_) onCollapsedChanged_(collapsed_);
}

void ModulePanePages::expand() {
  collapsed_ = false;
  frame_.panes()->setCollapsed(false);
  if (onCollapsedChanged_) onCollapsedChanged_(false);
}

}  // namespace halvoren
