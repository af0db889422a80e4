// Which project locations build which screen: a project id must be a positive decimal number.
#include "app/features/tasks/presentation/projects/task_project_screens.h"

#include "app/features/tasks/presentation/task_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/tasks/presentation/projects/project_create_screen.h"
#include "app/features/tasks/presentation/projects/project_preview_data.h"
#include "app/features/tasks/presentation/projects/project_screen.h"
#include "app/features/tasks/presentation/projects/project_stages_screen.h"
#include "app/features/tasks/presentation/projects/projects_view.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"

#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(TaskProjectScreensTest, LocationsBuildTheirScreensOnlyForProjectIds) {
  setApplicationTheme(HalvorenTheme::light());
  AppScreenRegistry registry;
  registerTaskProjectScreens(registry);
  const ProjectPreviewData data =
      ProjectPreviewData::sample(foundation::DateTime::local(2026, 12, 16, 15, 0));
  foundation::ProviderContainer container(data.overrides());
  struct Case {
    QString pattern;
    std::optional<QString> projectId;
    const char* built;  // null: no screen
  };
  const std::vector<Case> cases = {
      {u"/tasks/projects"_s, std::nullopt, "TaskProjectsScreen"},
      {u"/tasks/projects/create"_s, std::nullopt, "ProjectCreateScreen"},
      {u"/tasks/projects/:projectId"_s, u"7"_s, "ProjectScreen"},
      {u"/tasks/projects/:projectId/stages"_s, u"7"_s, "ProjectStagesScreen"},
      {u"/tasks/projects/:projectId"_s, u"0"_s, nullptr},
      {u"/tasks/projects/:projectId"_s, u"-7"_s, nullptr},
      {u"/tasks/projects/:projectId"_s, u"7a"_s, nullptr},
      {u"/tasks/projects/:projectId/stages"_s, u"create"_s, nullptr},
  };
  for (const Case& c : cases) {
    const auto* build = registry.builder(c.pattern);
    ASSERT_NE(build, nullptr) << c.pattern.toStdString();
    foundation::RouteState state;
    if (c.projectId) state.pathParameters.insert(u"projectId"_s, *c.projectId);
    std::unique_ptr<QWidget> screen((*build)(container, state));
    if (!c.built) {
      EXPECT_EQ(screen, nullptr) << c.pattern.toStdString() << " " << c.projectId->toStdString();
      continue;
    }
    ASSERT_NE(screen, nullptr) << c.pattern.toStdString();
    EXPECT_STREQ(screen->metaObject()->className() + std::strlen("halvoren::"), c.built);
  }
  foundation::testing::settleUi();
  clearApplicationTheme();
}

TEST(TaskProjectScreensTest, TheProjectRowsOfThePaneTableBuildTheirScreens) {
  setApplicationTheme(HalvorenTheme::light());
  const ProjectPreviewData data =
      ProjectPreviewData::sample(foundation::DateTime::local(2026, 12, 16, 15, 0));
  foundation::ProviderContainer container(data.overrides());
  const PaneRouteList routes = withTaskProjectPaneRoutes(tasksPaneRoutes(container), container);
  struct Case {
    QString location;
    const char* built;  // null: no screen in the pane
  };
  const std::vector<Case> cases = {
      {u"/tasks/projects"_s, "TaskProjectsScreen"},
      {u"/tasks/projects/7"_s, "ProjectScreen"},
      {u"/tasks/projects/7/stages"_s, "ProjectStagesScreen"},
      {u"/tasks/projects/create"_s, nullptr},         // the form opens over the whole window
      {u"/tasks/calendar"_s, "TasksCalendarScreen"},  // another row, left as it was
  };
  for (const Case& c : cases) {
    std::unique_ptr<QWidget> screen(buildPaneRoute(*routes, c.location, {}));
    if (!c.built) {
      EXPECT_EQ(screen, nullptr) << c.location.toStdString();
      continue;
    }
    ASSERT_NE(screen, nullptr) << c.location.toStdString();
    EXPECT_STREQ(screen->metaObject()->className() + std::strlen("halvoren::"), c.built);
  }
  foundation::testing::settleUi();
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
