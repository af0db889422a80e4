#include "app/features/calendar/module/calendar_master_detail_pane.h"

#include "app/core/navigation/panes/master_detail_frame.h"
#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/layout_breakpoints.h"
#include "app/features/calendar/detail/event_detail_screen.h"
#include "app/features/calendar/module/calendar_agenda_pane.h"
#include "app/features/calendar/module/calendar_module_screen.h"
#include "app/features/home/domain/module_id.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kAgendaKey = u"calendar-pane-agenda"_s;

}  // namespace

CalendarMasterDetailPane::CalendarMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"calendar-pane"_s);
  pages_ = new QStackedLayout(this);
  pages_->setContentsMargins(0, 0, 0, 0);

  singlePage_ = new QWidget(this);
  auto* singleRow = new QHBoxLayout(singlePage_);
  singleRow->setContentsMargins(0, 0, 0, 0);
  single_ = new CalendarModuleScreen(container, singlePage_);
  single_->setMaximumWidth(kModuleMaxWidth);
  singleRow->addStretch(0);
  singleRow->addWidget(single_, 1);
  singleRow->addStretch(0);
  pages_->addWidget(singlePage_);

  framePage_ = new QWidget(this);
  master_ = new CalendarModuleScreen(container, framePage_);
  master_->setObjectName(u"calendar-pane-master"_s);
  QPointer<CalendarMasterDetailPane> self(this);
  const MasterDetailFrame frame = buildMasterDetailFrame(framePage_, master_,
                                                         {.keyPrefix = u"calendar-pane"_s,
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
  master_->setSelection(
      [self](const CalendarOccurrence& occurrence) {
        if (self) self->select(occurrence);
      },
      std::nullopt);
  rebuildDetail();
  applyLayout();
}

CalendarMasterDetailPane::~CalendarMasterDetailPane() {
  // The hosts go first, detaching from the controller while it still exists; nothing is announced after.
  delete navigatorScope_;
  pane_->dispose();
}

void CalendarMasterDetailPane::applyInputs(const HomePaneInputs& inputs) {
  active_ = inputs.active;
  back_->setActive(active_);
  single_->setActive(active_);
  master_->setActive(active_);
}

QString CalendarMasterDetailPane::paneKey() const {
  return selected_ ? u"calendar-pane-"_s + selected_->occurrenceId : kAgendaKey;
}

void CalendarMasterDetailPane::select(const CalendarOccurrence& occurrence) {
  selected_ = occurrence;
  if (paneKey() != hostKey_) rebuildDetail();
}

void CalendarMasterDetailPane::clear() {
  selected_.reset();
  collapsed_ = false;
  rebuildDetail();
  if (onCollapsedChanged_) onCollapsedChanged_(false);
}

void CalendarMasterDetailPane::toggleCollapsed() {
  collapsed_ = !collapsed_;
  panes_->setCollapsed(collapsed_);
  if (onCollapsedChanged_) onCollapsedChanged_(collapsed_);
}

void CalendarMasterDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayout();
}

void CalendarMasterDetailPane::applyLayout() {
  twoPane_ = isTwoPaneLayout(this);
  QWidget* page = twoPane_ ? framePage_ : singlePage_;
  if (pages_->currentWidget() != page) pages_->setCurrentWidget(page);
}

QWidget* CalendarMasterDetailPane::buildRoot() {
  QPointer<CalendarMasterDetailPane> self(this);
  if (!selected_) {
    return new CalendarAgendaPane(
        scope_.container(),
        [self](const CalendarOccurrence& occurrence) {
          if (self) self->select(occurrence);
        },
        detail_);
  }
  // The event page keeps its own key inside a frame that carries the selection's.
  auto* frame = new QWidget(detail_);
  frame->setObjectName(u"calendar-event-"_s + selected_->occurrenceId);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new EventDetailScreen(scope_.container(),
                                          {.eventId = selected_->eventId,
                                           .occurrence = selected_->recurrenceId,
                                           .onClose =
                                               [self] {
                                                 if (self) self->clear();
                                               }},
                                          frame));
  return frame;
}

void CalendarMasterDetailPane::rebuildDetail() {
  // A new host for every slot key: the pages pushed over the old root leave with it.
  const QString key = paneKey();
  QWidget* root = buildRoot();
  const bool hasDetail = selected_.has_value();
  QPointer<CalendarMasterDetailPane> self(this);
  std::function<void()> onCloseRoot;
  if (hasDetail) {
    onCloseRoot = [self] {
      if (self) self->clear();
    };
  }
  hostKey_ = key;
  host_ = replaceDetailHost(
      pane_, detailLayout_, host_,
      {.root = root, .onCloseRoot = onCloseRoot, .elevateRoot = true, .name = key + u"-host"_s});
  panes_->setCollapsible(hasDetail);
  panes_->setCollapsed(collapsed_);
  back_->setHasDetail(hasDetail);
  master_->setSelection(
      [self](const CalendarOccurrence& occurrence) {
        if (self) self->select(occurrence);
      },
      selected_ ? std::optional<QString>(selected_->occurrenceId) : std::nullopt);
}

void registerCalendarHomePane(HomePaneRegistry& registry) {
  registry.add(HomePaneKey::ofModule(ModuleId::calendar),
               [](foundation::ProviderContainer& container, HomePaneHost& host) -> QWidget* {
                 auto* pane = new CalendarMasterDetailPane(container);
                 HomePaneHost* shell = &host;
                 pane->setOnCollapsedChanged([shell](bool collapsed) { shell->reportCollapsed(collapsed); });
                 return pane;
               });
}

}  // namespace halvoren
