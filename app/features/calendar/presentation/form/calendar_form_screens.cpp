#include "app/features/calendar/presentation/form/calendar_form_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/calendar/domain/calendar_event_detail.h"
#include "app/features/calendar/presentation/form/event_form_loader.h"
#include "app/features/calendar/presentation/form/event_form_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kCreatePattern = u"/calendar/events/create"_s;
const QString kEditPattern = u"/calendar/events/:eventId/edit"_s;

EventFormArgs createArgsOf(const std::any& extra) {
  if (const auto* args = std::any_cast<EventFormArgs>(&extra)) return *args;
  return EventFormArgs{};
}

std::shared_ptr<const CalendarEventDetail> editedOf(const std::any& extra) {
  if (const auto* event = std::any_cast<CalendarEventDetail>(&extra)) {
    return std::make_shared<const CalendarEventDetail>(*event);
  }
  if (const auto* event = std::any_cast<std::shared_ptr<const CalendarEventDetail>>(&extra)) return *event;
  if (const auto* args = std::any_cast<EventFormArgs>(&extra); args && args->seed && !args->duplicate) {
    return args->seed;
  }
  return nullptr;
}

}  // namespace

void registerCalendarFormScreens(AppScreenRegistry& registry) {
  registry.add(kCreatePattern,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 return new EventFormScreen(c, createArgsOf(s.extra));
               });
  registry.add(kEditPattern,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 if (std::shared_ptr<const CalendarEventDetail> edited = editedOf(s.extra)) {
                   return new EventFormScreen(c, EventFormArgs{.seed = std::move(edited)});
                 }
                 // A deep link names only the id: the event is fetched first.
                 return new EventFormLoader(c, s.pathParameters.value(u"eventId"_s).toLongLong());
               });
}

void appendCalendarFormPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{kCreatePattern, [container](const PaneRouteMatch& match) -> QWidget* {
                               return new EventFormScreen(*container, createArgsOf(match.extra));
                             }});
  routes.push_back(
      PaneRoute{kEditPattern, [container](const PaneRouteMatch& match) -> QWidget* {
                  if (std::shared_ptr<const CalendarEventDetail> edited = editedOf(match.extra)) {
                    return new EventFormScreen(*container, EventFormArgs{.seed = std::move(edited)});
                  }
                  return new EventFormLoader(*container, match.params.value(u"eventId"_s).toLongLong());
                }});
}

}  // namespace halvoren
