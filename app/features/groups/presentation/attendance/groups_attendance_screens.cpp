#include "app/features/groups/presentation/attendance/groups_attendance_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/attendance/group_attendance_summary_screen.h"
#include "app/features/groups/presentation/attendance/my_attendance_screen.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSummaryPattern = u"/groups/:groupId/attendance"_s;
const QString kMinePattern = u"/groups/:groupId/attendance/me"_s;

std::optional<qint64> groupIdOf(const QString& segment) {
  bool ok = false;
  const qint64 id = segment.toLongLong(&ok, 10);
  if (!ok || segment.isEmpty() || !segment.at(0).isDigit()) return std::nullopt;
  return id;
}

SmallGroupPtr groupOf(const std::any& extra) {
  if (const auto* group = std::any_cast<SmallGroupPtr>(&extra)) return *group;
  return nullptr;
}

enum class Which { summary, mine };

QWidget* build(foundation::ProviderContainer& container, Which which, const QString& idText,
               const std::any& extra) {
  const std::optional<qint64> id = groupIdOf(idText);
  if (!id) return nullptr;
  if (which == Which::summary) return new GroupAttendanceSummaryScreen(container, *id, groupOf(extra));
  return new MyAttendanceScreen(container, *id, groupOf(extra));
}

}  // namespace

void registerGroupsAttendanceScreens(AppScreenRegistry& registry) {
  for (const auto& [pattern, which] :
       {std::pair{kSummaryPattern, Which::summary}, std::pair{kMinePattern, Which::mine}}) {
    registry.add(pattern, [which](foundation::ProviderContainer& c, const foundation::RouteState& s) {
      return build(c, which, s.pathParameter(u"groupId"_s).value_or(QString()), s.extra);
    });
  }
}

void appendGroupsAttendancePaneRoutes(std::vector<PaneRoute>& routes,
                                      foundation::ProviderContainer* container) {
  for (const auto& [pattern, which] :
       {std::pair{kSummaryPattern, Which::summary}, std::pair{kMinePattern, Which::mine}}) {
    routes.push_back(PaneRoute{pattern, [container, which](const PaneRouteMatch& m) -> QWidget* {
                                 return build(*container, which, m.params.value(u"groupId"_s), m.extra);
                               }});
  }
}

}  // namespace halvoren
