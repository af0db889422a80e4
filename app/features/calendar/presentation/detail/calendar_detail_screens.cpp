#include "app/features/calendar/presentation/detail/calendar_detail_screens.h"

#include "app/core/navigation/route_table/route_arguments.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/calendar/presentation/detail/event_detail_screen.h"

#include <QtCore/QUrlQuery>

#include <limits>
#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kDetailPattern = u"/calendar/events/:eventId"_s;

std::optional<qint64> eventIdOf(const QString& segment) {
  bool ok = false;
  const qint64 id = segment.toLongLong(&ok, 10);
  if (!ok || segment.isEmpty() || !segment.at(0).isDigit()) return std::nullopt;
  return id;
}

// The pane reads the query itself, by the rule the main router's row uses.
std::optional<foundation::DateTime> occurrenceOf(const QUrl& uri) {
  const QString text = QUrlQuery(uri).queryItemValue(u"occurrence"_s, QUrl::FullyDecoded);
  bool ok = false;
  const qint64 ms = text.toLongLong(&ok, 10);
  constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 1000;
  if (!ok || ms > kLimit || ms < -kLimit) return std::nullopt;
  return foundation::DateTime::fromMillisecondsSinceEpoch(ms, /*isUtc=*/true).toLocal();
}

QWidget* buildDetail(foundation::ProviderContainer& container, const QString& idText,
                     std::optional<foundation::DateTime> occurrence) {
  const std::optional<qint64> id = eventIdOf(idText);
  if (!id) return nullptr;
  return new EventDetailScreen(container, {.eventId = *id, .occurrence = occurrence});
}

}  // namespace

void registerCalendarDetailScreens(AppScreenRegistry& registry) {
  registry.add(kDetailPattern, [](foundation::ProviderContainer& c, const foundation::RouteState& s) {
    return buildDetail(c, s.pathParameter(u"eventId"_s).value_or(QString()),
                       RouteArguments::eventOccurrence(s));
  });
}

void appendCalendarDetailPaneRoutes(std::vector<PaneRoute>& routes,
                                    foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{kDetailPattern, [container](const PaneRouteMatch& m) -> QWidget* {
                               return buildDetail(*container, m.params.value(u"eventId"_s),
                                                  occurrenceOf(m.uri));
                             }});
}

}  // namespace halvoren
