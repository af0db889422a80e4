#include "app/features/calendar/presentation/module/calendar_master_detail_pane.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_width_handover.h"
#include "app/features/calendar/presentation/detail/event_detail_screen.h"
#include "app/features/calendar/presentation/module/calendar_agenda_pane.h"
#include "app/features/calendar/presentation/module/calendar_module_screen.h"
#include "app/features/home/domain/module_id.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

CalendarMasterDetailPane::CalendarMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this), pages_(this) {
  setObjectName(u"calendar-pane"_s);

  single_ = new CalendarModuleScreen(container, pages_.narrowPage());
  pages_.setNarrowScreen(single_, kModuleMaxWidth);

  master_ = new CalendarModuleScreen(container, pages_.framePage());
  master_->setObjectName(u"calendar-pane-master"_s);
  pages_.setMaster(master_, paneFrameOptions(this, u"calendar-pane"_s, kMasterWidth, pages_.active()));
  // Without a selection the detail is the week's agenda, which a tile there opens from.
  pages_.setPlaceholderName(u"agenda"_s);
  rebuildDetail();
  pages_.followWidth();
  pages_.handOverAcrossWidth(container, paneWidthHandoverHooks(this, &CalendarMasterDetailPane::openItemPage,
                                                               &CalendarMasterDetailPane::adoptPage,
                                                               &CalendarMasterDetailPane::clear));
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
  pages_.setActive(inputs.active);
  single_->setActive(inputs.active);
  master_->setActive(inputs.active);
}

QString CalendarMasterDetailPane::paneKey() const {
  return selected_ ? pages_.itemKey(selected_->occurrenceId) : pages_.itemKey(std::nullopt);
}

void CalendarMasterDetailPane::select(const CalendarOccurrence& occurrence) {
  selected_ = occurrence;
  if (!pages_.showsItem(occurrence.occurrenceId)) rebuildDetail();
}

void CalendarMasterDetailPane::clear() {
  selected_.reset();
  rebuildDetail();
  pages_.expand();
}

void CalendarMasterDetailPane::toggleCollapsed() { pages_.toggleCollapsed(); }

void CalendarMasterDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  pages_.followWidth();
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
  // A new host for every selection: the pages pushed over the old root leave with it.
  QPointer<CalendarMasterDetailPane> self(this);
  const auto close = [self] {
    if (self) self->clear();
  };
  if (selected_)
    pages_.showItem(selected_->occurrenceId, buildRoot(), close);
  else
    pages_.showItem(std::nullopt, buildRoot(), close);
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
