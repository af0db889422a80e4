#include "app/core/navigation/panes/module_pane_pages.h"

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

}  // namespace halvoren
