#include "app/core/navigation/panes/module_pane_pages.h"

#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"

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

ModulePanePages::~ModulePanePages() {
  // The hosts go first, detaching from the controller while it still exists; nothing is announced after.
  delete frame_.scope;
  if (frame_.pane) frame_.pane->dispose();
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
  frame_ = buildMasterDetailFrame(framePage_, master, std::move(options));
}

void ModulePanePages::showTwoPane(bool twoPane) {
  QWidget* page = twoPane ? framePage_ : narrowPage_;
  if (pages_->currentWidget() != page) pages_->setCurrentWidget(page);
}

void ModulePanePages::showDetail(DetailHostOptions options, bool hasDetail) {
  host_ = replaceDetailHost(frame_.pane, frame_.detailLayout, host_, std::move(options));
  frame_.back->setHasDetail(hasDetail);
}

}  // namespace halvoren
