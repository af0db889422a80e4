#include "app/features/events/presentation/badge/event_badge_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/events/presentation/badge/event_badge_screen.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kBadgePattern = u"/events/:eventId/badge"_s;

std::optional<qint64> badgeEventId(const QString& segment) {
  if (segment.isEmpty()) return std::nullopt;
  for (const QChar c : segment) {
    if (c < u'0' || c > u'9') return std::nullopt;
  }
  bool ok = false;
  const qint64 id = segment.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return id;
}

QWidget* buildBadgeScreen(foundation::ProviderContainer& container, const QString& eventText) {
  const std::optional<qint64> eventId = badgeEventId(eventText);
  if (!eventId) return nullptr;
  return new EventBadgeScreen(container, {.eventId = *eventId});
}

}  // namespace

void registerEventBadgeScreens(AppScreenRegistry& registry) {
  registry.add(kBadgePattern, [](foundation::ProviderContainer& c, const foundation::RouteState& s) {
    return buildBadgeScreen(c, s.pathParameter(u"eventId"_s).value_or(QString()));
  });
}

void appendEventBadgePaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{kBadgePattern, [container](const PaneRouteMatch& m) -> QWidget* {
                               return buildBadgeScreen(*container, m.params.value(u"eventId"_s));
                             }});
}

}  // namespace halvoren
