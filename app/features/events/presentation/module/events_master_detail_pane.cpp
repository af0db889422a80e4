#include "app/features/events/presentation/module/events_master_detail_pane.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/pane_width_handover.h"
#include "app/core/responsive/empty_detail_pane.h"
#include "app/features/events/presentation/module/events_module_screen.h"
#include "app/features/events/presentation/page/event_page_screen.h"
#include "app/features/events/presentation/widgets/events_glyphs.h"
#include "app/features/home/domain/module_id.h"
#include "app/l10n/events_module_strings.h"

#include <QtCore/QPointer>

namespace halvoren {

using namespace Qt::StringLiterals;

EventsMasterDetailPane::EventsMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this), pages_(this) {
  setObjectName(u"events-pane"_s);

  single_ = new EventsModuleScreen(container, {}, pages_.narrowPage());
  pages_.setNarrowScreen(single_, kModuleMaxWidth);

  master_ = new EventsModuleScreen(container, {}, pages_.framePage());
  master_->setObjectName(u"events-pane-master"_s);
  pages_.setMaster(master_, paneFrameOptions(this, u"events-pane"_s, kMasterWidth, pages_.active()));
  rebuildDetail();
  if (pages_.followWidth()) updateLists();
  pages_.handOverAcrossWidth(
      container, paneWidthHandoverHooks(this, &EventsMasterDetailPane::openItemPage,
                                        &EventsMasterDetailPane::adoptPage, &EventsMasterDetailPane::clear));
}

EventsMasterDetailPane::~EventsMasterDetailPane() = default;

std::optional<PaneItemPage> EventsMasterDetailPane::openItemPage() const {
  // The page a narrow window's row opens, carrying the event for the way back into the pane.
  if (!selected_) return std::nullopt;
  return PaneItemPage{AppRoutes::eventPagePath(selected_->id), std::any(*selected_)};
}

bool EventsMasterDetailPane::adoptPage(const foundation::RouteState& page) {
  const auto* event = page.extraAs<Event>();
  if (!event || page.path != AppRoutes::eventPagePath(event->id)) return false;
  select(*event);
  return true;
}

void EventsMasterDetailPane::applyInputs(const HomePaneInputs& inputs) {
  pages_.setActive(inputs.active);
  updateLists();
}

std::optional<qint64> EventsMasterDetailPane::selectedId() const {
  return selected_ ? std::optional<qint64>(selected_->id) : std::nullopt;
}

void EventsMasterDetailPane::select(const Event& event) {
  selected_ = event;
  if (!pages_.showsItem(event.id)) rebuildDetail();
}

void EventsMasterDetailPane::clear() {
  selected_.reset();
  rebuildDetail();
  pages_.expand();
}

void EventsMasterDetailPane::toggleCollapsed() { pages_.toggleCollapsed(); }

void EventsMasterDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (pages_.followWidth()) updateLists();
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
      selectedId());
  single_->setAutoOpen(!autoOpenConsumed_, consumed);
  master_->setAutoOpen(!autoOpenConsumed_, consumed);
  single_->setActive(pages_.active() && !pages_.twoPane());
  master_->setActive(pages_.active() && pages_.twoPane());
}

QWidget* EventsMasterDetailPane::buildRoot() {
  if (!selected_) {
    return new EmptyDetailPane(EventsGlyphs::ticket, EventsModuleStrings::of(this).eventsModuleSelectEvent(),
                               nullptr, pages_.frame().detail());
  }
  QPointer<EventsMasterDetailPane> self(this);
  auto* page = new EventPageScreen(scope_.container(),
                                   {.eventId = selected_->id,
                                    .onClose =
                                        [self] {
                                          if (self) self->clear();
                                        }},
                                   pages_.frame().detail());
  page->setObjectName(u"event-page-"_s + QString::number(selected_->id));
  return page;
}

void EventsMasterDetailPane::rebuildDetail() {
  // A new host for every selection: the pages pushed over the old root leave with it.
  QPointer<EventsMasterDetailPane> self(this);
  pages_.showItem(selectedId(), buildRoot(), [self] {
    if (self) self->clear();
  });
  updateLists();
}

void registerEventsHomePane(HomePaneRegistry& registry) {
  addCollapsingPane<EventsMasterDetailPane>(registry, HomePaneKey::ofModule(ModuleId::events));
}

}  // namespace halvoren
