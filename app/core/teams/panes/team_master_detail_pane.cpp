#include "app/core/teams/panes/team_master_detail_pane.h"

#include "app/core/navigation/panes/pane_width_handover.h"
#include "app/core/responsive/layout_breakpoints.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

namespace halvoren {

using namespace Qt::StringLiterals;

TeamMasterDetailPane::TeamMasterDetailPane(foundation::ProviderContainer& container, TeamPaneLayout layout,
                                           QWidget* parent)
    : QWidget(parent), scope_(container, this), layout_(std::move(layout)), pages_(this) {
  setObjectName(layout_.key);
}

TeamMasterDetailPane::~TeamMasterDetailPane() = default;

void TeamMasterDetailPane::setScreens(QWidget* module, QWidget* master) {
  module_ = module;
  pages_.setNarrowScreen(module);
  pages_.setMaster(master, paneFrameOptions(this, layout_.key, layout_.masterWidth, pages_.active()));
}

void TeamMasterDetailPane::startHandover() {
  pages_.handOverAcrossWidth(
      scope_.container(),
      paneWidthHandoverHooks(this, &TeamMasterDetailPane::openItemPage, &TeamMasterDetailPane::adoptPage,
                             &TeamMasterDetailPane::closeDetail));
}

void TeamMasterDetailPane::setPaneActive(bool active) { pages_.setActive(active); }

void TeamMasterDetailPane::toggleCollapsed() {
  pages_.toggleCollapsed();
  expandIfNothingSelected();
}

void TeamMasterDetailPane::showDetailRoot(const QString& key, QWidget* root, bool collapsible) {
  hostKey_ = key;
  QPointer<TeamMasterDetailPane> self(this);
  const bool empty = key == layout_.emptyKey;
  pages_.showDetail({.root = root,
                     .name = empty ? layout_.emptyKey + u"-host"_s : key,
                     .elevateRoot = false,
                     .hasDetail = !empty,
                     .collapsible = collapsible,
                     .onClose = [self] {
                       if (self) self->clear();
                     }});
}

void TeamMasterDetailPane::expandIfNothingSelected() {
  if (!pages_.collapsed() || showsListedItem()) return;
  // After the change that caused it, never inside it; and only when it still holds then.
  QPointer<TeamMasterDetailPane> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self || !self->pages_.collapsed() || self->showsListedItem()) return;
    self->pages_.expand();
  });
}

void TeamMasterDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayout();
}

void TeamMasterDetailPane::applyLayout() {
  twoPane_ = isTwoPaneLayout(this);
  if (module_) module_->setMaximumWidth(*twoPane_ ? QWIDGETSIZE_MAX : layout_.moduleMaxWidth);
  pages_.showTwoPane(showsPanes());
}

}  // namespace halvoren
