#include "app/features/calendar/presentation/module/calendar_master_detail_pane.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_width_handover.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/layout_breakpoints.h"
#include "app/features/calendar/presentation/detail/event_detail_screen.h"
#include "app/features/calendar/presentation/module/calendar_agenda_pane.h"
#include "app/features/calendar/presentation/module/calendar_module_screen.h"
#include "app/features/home/domain/module_id.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kAgendaKey = u"calendar-pane-agenda"_s;

}  // namespace

CalendarMasterDetailPane::CalendarMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this), pages_(this) {
  setObjectName(u"calendar-pane"_s);

  single_ = new CalendarModuleScreen(container, pages_.narrowPage());
  pages_.setNarrowScreen(single_, kModuleMaxWidth);

  master_ = new CalendarModuleScreen(container, pages_.framePage());
  master_->setObjectName(u"calendar-pane-master"_s);
  QPointer<CalendarMasterDetailPane> self(this);
  pages_.setMaster(master_, paneFrameOptions(this, u"calendar-pane"_s, kMasterWidth, active_));
  master_->setSelection(
      [self](const CalendarOccurrence& occurrence) {
        if (self) self->select(occurrence);
      },
      std::nullopt);
  rebuildDetail();
  applyLayout();
  handover_ = new PaneWidthHandover(
      container, this,
      paneWidthHandoverHooks(this, &CalendarMasterDetailPane::openItemPage,
                             &CalendarMasterDetailPane::adoptPage, &CalendarMasterDetailPane::clear));
  handover_->setActive(active_);
}

CalendarMasterDetailPane::~CalendarMasterDetailPane() = default;

std::optional<PaneItemPage> CalendarMasterDetailPane::openItemPage() const {
  // The page a narrow window's tile opens, carrying the occurrence for the way back into the pane.
  if (!selected_) return std::nullopt;
  return PaneItemPage{AppRoutes::calendarEventDetailPath(selected_->eventId, selected_->recurrenceId),
                      std::any(*selected_)};
}

bool CalendarMasterDetailPane::adoptPage(const foundation::RouteState& page) {
  const auto* occurrence = page.extraAs<CalendarOccurrence>();
  if (!occurrence || page.path != u"/calendar/events/"_s + QString::number(occurrence->eventId)) return false;
  select(*occurrence);
  return true;
}

void CalendarMasterDetailPane::applyInputs(const HomePaneInputs& inputs) {
  active_ = inputs.active;
  handover_->setActive(active_);
  pages_.frame().back()->setActive(active_);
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
  rebuildDetail();
  pages_.expand();
}

void CalendarMasterDetailPane::toggleCollapsed() { pages_.toggleCollapsed(); }

void CalendarMasterDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayout();
}

void CalendarMasterDetailPane::applyLayout() {
  twoPane_ = isTwoPaneLayout(this);
  pages_.showTwoPane(twoPane_);
}

QWidget* CalendarMasterDetailPane::buildRoot() {
  QPointer<CalendarMasterDetailPane> self(this);
  if (!selected_) {
    return new CalendarAgendaPane(
        scope_.container(),
        [self](const CalendarOccurrence& occurrence) {
          if (self) self->select(occurrence);
        },
        pages_.frame().detail());
  }
  // The event page keeps its own key inside a frame that carries the selection's.
  auto* frame = new QWidget(pages_.frame().detail());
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
  hostKey_ = key;
  pages_.showDetail({.root = root,
                     .name = key + u"-host"_s,
                     .elevateRoot = true,
                     .hasDetail = hasDetail,
                     .collapsible = hasDetail,
                     .onClose = [self] {
                       if (self) self->clear();
                     }});
  master_->setSelection(
      [self](const CalendarOccurrence& occurrence) {
        if (self) self->select(occurrence);
      },
      selected_ ? std::optional<QString>(selected_->occurrenceId) : std::nullopt);
}

void registerCalendarHomePane(HomePaneRegistry& registry) {
  addCollapsingPane<CalendarMasterDetailPane>(registry, HomePaneKey::ofModule(ModuleId::calendar));
}

}  // namespace halvoren
