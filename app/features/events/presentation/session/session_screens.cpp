#include "app/features/events/presentation/session/session_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/events/presentation/session/session_screen.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSessionScreenPattern = u"/events/:eventId/sessions/:sessionId"_s;

std::optional<qint64> sessionIdSegment(const QString& segment) {
  if (segment.isEmpty()) return std::nullopt;
  for (const QChar c : segment) {
    if (c < u'0' || c > u'9') return std::nullopt;
  }
  bool ok = false;
  const qint64 id = segment.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return id;
}

QWidget* buildSessionScreen(foundation::ProviderContainer& container, const QString& eventText,
                            const QString& sessionText) {
  const std::optional<qint64> eventId = sessionIdSegment(eventText);
  const std::optional<qint64> sessionId = sessionIdSegment(sessionText);
  if (!eventId || !sessionId) return nullptr;
  return new SessionScreen(container, {.eventId = *eventId, .sessionId = *sessionId});
}

}  // namespace

void registerEventsSessionScreens(AppScreenRegistry& registry) {
  registry.add(kSessionScreenPattern, [](foundation::ProviderContainer& c, const foundation::RouteState& s) {
    return buildSessionScreen(c, s.pathParameter(u"eventId"_s).value_or(QString()),
                              s.pathParameter(u"sessionId"_s).value_or(QString()));
  });
}

void appendEventsSessionPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{kSessionScreenPattern, [container](const PaneRouteMatch& m) -> QWidget* {
                               return buildSessionScreen(*container, m.params.value(u"eventId"_s),
                                                         m.params.value(u"sessionId"_s));
                             }});
}

}  // namespace halvoren
