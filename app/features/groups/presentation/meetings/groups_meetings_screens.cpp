#include "app/features/groups/presentation/meetings/groups_meetings_screens.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/meetings/meeting_survey_screen.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSurveyPattern = u"/groups/:groupId/meetings/:meetingId"_s;

std::optional<qint64> idOf(const QString& segment) {
  bool ok = false;
  const qint64 id = segment.toLongLong(&ok, 10);
  if (!ok || segment.isEmpty() || !segment.at(0).isDigit()) return std::nullopt;
  return id;
}

SmallGroupPtr groupOf(const std::any& extra) {
  if (const auto* group = std::any_cast<SmallGroupPtr>(&extra)) return *group;
  return nullptr;
}

MeetingSurveyScreen* buildSurvey(foundation::ProviderContainer& container, const QString& groupText,
                                 const QString& meetingText, const std::any& extra) {
  const std::optional<qint64> groupId = idOf(groupText);
  const std::optional<qint64> meetingId = idOf(meetingText);
  if (!groupId || !meetingId) return nullptr;
  return new MeetingSurveyScreen(container, *groupId, *meetingId, groupOf(extra));
}

}  // namespace

void registerGroupsMeetingsScreens(AppScreenRegistry& registry) {
  registry.add(kSurveyPattern,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 MeetingSurveyScreen* screen =
                     buildSurvey(c, s.pathParameter(u"groupId"_s).value_or(QString()),
                                 s.pathParameter(u"meetingId"_s).value_or(QString()), s.extra);
                 if (screen && !s.pageKey.isEmpty())
                   c.read(appRouterProvider)->setPopVeto(s.pageKey, screen->popVeto());
                 return screen;
               });
}

void appendGroupsMeetingsPaneRoutes(std::vector<PaneRoute>& routes,
                                    foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{kSurveyPattern, [container](const PaneRouteMatch& m) -> QWidget* {
                               return buildSurvey(*container, m.params.value(u"groupId"_s),
                                                  m.params.value(u"meetingId"_s), m.extra);
                             }});
}

}  // namespace halvoren
