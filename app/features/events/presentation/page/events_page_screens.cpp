#include "app/features/events/presentation/page/events_page_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/events/presentation/page/event_page_screen.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kPagePattern = u"/events/:eventId"_s;

std::optional<qint64> eventIdSegment(const QString& segment) {
  if (segment.isEmpty() || !segment.at(0).isDigit()) return std::nullopt;
  bool ok = false;
  const qint64 id = segment.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return id;
}

QWidget* buildPage(foundation::ProviderContainer& container, const QString& eventText,
                   const std::optional<QString>& sessionText) {
  const std::optional<qint64> eventId = eventIdSegment(eventText);
  if (!eventId) return nullptr;
  std::optional<qint64> sessionId;
  if (sessionText) {
    sessionId = eventIdSegment(*sessionText);
    if (!sessionId) return nullptr;
  }
  return new EventPageScreen(container, {.eventId = *eventId, .sessionId = sessionId});
}

}  // namespace

void registerEventsPageScreens(AppScreenRegistry& registry) {
  registry.add(kPagePattern, [](foundation::ProviderContainer& c, const foundation::RouteState& s) {
    return buildPage(c, s.pathParameter(u"eventId"_s).value_or(QString()), std::nullopt);
  });
}

void appendEventsPagePaneRoutes(std::vector<PaneRoute>&, foundation::ProviderContainer*) {
  // The page's own location is the pane's detail; sessions open on their own screen (events/session).
}

}  // namespace halvoren
