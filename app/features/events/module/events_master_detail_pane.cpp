#include "app/features/events/module/events_master_detail_pane.h"

#include "app/core/navigation/panes/master_detail_frame.h"
#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/empty_detail_pane.h"
#include "app/core/responsive/layout_breakpoints.h"
#include "app/features/events/module/events_module_screen.h"
#include "app/features/events/page/event_page_screen.h"
#include "app/features/events/widgets/events_glyphs.h"
#include "app/features/home/domain/module_id.h"
#include "app/l10n/events_module_strings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

EventsMasterDetailPane::EventsMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"events-pane"_s);
  pages_ = new QStackedLayout(this);
  pages_->setContentsMargins(0, 0, 0, 0);

  singlePage_ = new QWidget(this);
  auto* singleRow = new QHBoxLayout(singlePage_);
  singleRow->setContentsMargins(0, 0, 0, 0);
  single_ = new EventsModuleScreen(container, {}, singlePage_);
  single_->setMaximumWidth(kModuleMaxWidth);
  singleRow->addStretch(0);
  singleRow->addWidget(single_, 1);
  singleRow->addStretch(0);
  pages_->addWidget(singlePage_);

  framePage_ = new QWidget(this);
  master_ = new EventsModuleScreen(container, {}, framePage_);
  master_->setObjectName(u"events-pane-master"_s);
  QPointer<EventsMasterDetailPane> self(this);
  const MasterDetailFrame frame = buildMasterDetailFrame(framePage_, master_,
                                                         {.keyPrefix = u"events-pane"_s,
                                                          .masterWidth = kMasterWidth,
                                                          .active = active_,
                                                          .onToggleCollapsed =
                                                              [self] {
                                                                if (self) self->toggleCollapsed();
                                                              },
                                                          .onCloseDetail =
                                                              [self] {
                                                                if (self) self->clear();
                                                              }});
  pane_ = frame.pane;
  detail_ = frame.detail;
  detailLayout_ = frame.detailLayout;
  panes_ = frame.panes;
  back_ = frame.back;
  navigatorScope_ = frame.scope;
  pages_->addWidget(framePage_);
  rebuildDetail();
  applyLayout();
}

EventsMasterDetailPane::~EventsMasterDetailPane() {
  // The hosts go first, detaching from the controller while it still exists; nothing is announced after.
  delete navigatorScope_;
  pane_->dispose();
}

void EventsMasterDetailPane::applyInputs(const HomePaneInputs& inputs) {
  active_ = inputs.active;
  back_->setActive(active_);
  updateLists();
}

QString EventsMasterDetailPane::paneKey() const {
  return selected_ ? u"events-pane-"_s + QString::number(selected_->id) : u"events-pane-empty"_s;
}

void EventsMasterDetailPane::select(const Event& event) {
  selected_ = event;
  if (paneKey() != hostKey_) rebuildDetail();
}

void EventsMasterDetailPane::clear() {
  selected_.reset();
  collapsed_ = false;
  rebuildDetail();
  if (onCollapsedChanged_) onCollapsedChanged_(false);
}

void EventsMasterDetailPane::toggleCollapsed() {
  collapsed_ = !collapsed_;
  panes_->setCollapsed(collapsed_);
  if (onCollapsedChanged_) onCollapsedChanged_(collapsed_);
}

void EventsMasterDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayout();
}

void EventsMasterDetailPane::applyLayout() {
  const bool twoPane = isTwoPaneLayout(this);
  const bool changed = twoPane != twoPane_ || !pages_->currentWidget();
  twoPane_ = twoPane;
  QWidget* page = twoPane_ ? framePage_ : singlePage_;
  if (pages_->currentWidget() != page) pages_->setCurrentWidget(page);
  if (changed) updateLists();
}

void EventsMasterDetailPane::updateLists() {
  // Only the list in view may open a lone event, and only until one of them has.
  QPointer<EventsMasterDetailPane> self(this);
  const auto consumed = [self] {
    if (self) self->autoOpenConsumed_ = true;
  };
  single_->setSelection(nullptr, std::nullopt);
  master_->setSelection(
      [self](const Event& event) {
        if (self) self->select(event);
      },
      selected_ ? std::optional<qint64>(selected_->id) : std::nullopt);
  single_->setAutoOpen(!autoOpenConsumed_, consumed);
  master_->setAutoOpen(!autoOpenConsumed_, consumed);
  single_->setActive(active_ && !twoPane_);
  master_->setActive(active_ && twoPane_);
}

QWidget* EventsMasterDetailPane::buildRoot() {
  if (!selected_) {
    return new EmptyDetailPane(EventsGlyphs::ticket, EventsModuleStrings::of(this).eventsModuleSelectEvent(),
                               nullptr, detail_);
  }
  QPointer<EventsMasterDetailPane> self(this);
  auto* page = new EventPageScreen(scope_.container(),
                                   {.eventId = selected_->id,
                                    .onClose =
                                        [self] {
                                          if (self) self->clear();
                                        }},
                                   detail_);
  page->setObjectName(u"event-page-"_s + QString::number(selected_->id));
  return page;
}

void EventsMasterDetailPane::rebuildDetail() {
  // A new host for every selection: the pages pushed over the old root leave with it.
  const QString key = paneKey();
  QWidget* root = buildRoot();
  const bool hasDetail = selected_.has_value();
  QPointer<EventsMasterDetailPane> self(this);
  std::function<void()> onCloseRoot;
  if (hasDetail) {
    onCloseRoot = [self] {
      if (self) self->clear();
    };
  }
  hostKey_ = key;
  host_ = replaceDetailHost(pane_, detailLayout_, host_,
                            {.root = root, .onCloseRoot = onCloseRoot, .elevateRoot = true, .name = key});
  panes_->setCollapsible(hasDetail);
  panes_->setCollapsed(collapsed_);
  back_->setHasDetail(hasDetail);
  updateLists();
}

void registerEventsHomePane(HomePaneRegistry& registry) {
  registry.add(HomePaneKey::ofModule(ModuleId::events),
               [](foundation::ProviderContainer& container, HomePaneHost& host) -> QWidget* {
                 auto* pane = new EventsMasterDetailPane(container);
                 HomePaneHost* shell = &host;
                 pane->setOnCollapsedChanged([shell](bool collapsed) { shell->reportCollapsed(collapsed); });
                 return pane;
               });
}

}  // namespace halvoren
