// Gallery entries of the project screens over sample data, in both languages: the project's overview, list
// and board (wide and narrow), the move and colour sheets, the stages editor, the projects list and the
// new-project form.
#include "tools/gallery/gallery_catalog.h"
#include "tools/gallery/gallery_helpers.h"

#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/tasks/presentation/projects/board_move_sheet.h"
#include "app/features/tasks/presentation/projects/project_board_view.h"
#include "app/features/tasks/presentation/projects/project_create_screen.h"
#include "app/features/tasks/presentation/projects/project_preview_data.h"
#include "app/features/tasks/presentation/projects/project_screen.h"
#include "app/features/tasks/presentation/projects/project_stages_screen.h"
#include "app/features/tasks/presentation/projects/projects_view.h"
#include "app/features/tasks/presentation/projects/stage_sheets.h"

#include "app/l10n/tasks_projects_strings.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QLocale>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren::gallery {

namespace gallery_task_projects {
namespace {

using namespace Qt::StringLiterals;

using ProjectScreenBuilder =
    std::function<QWidget*(foundation::ProviderContainer&, const ProjectPreviewData&, QWidget*)>;

GalleryEntry screenEntry(const QString& name, const QString& language, QSize size, ProjectScreenBuilder build,
                         std::function<void(ProjectPreviewData&)> tweak = {}) {
  return {name, size, [language, build, tweak](QWidget* stage) {
            ProjectPreviewData data = ProjectPreviewData::sample(kGalleryNow);
            if (tweak) tweak(data);
            auto* host = new GalleryContainerHost(data.overrides(), stage);
            stage->window()->setLocale(QLocale(language));
            host->setLocale(QLocale(language));
            host->setGeometry(stage->rect());
            QWidget* screen = build(host->container(), data, host);
            screen->setGeometry(host->rect());
          }};
}

QWidget* projectOn(ProjectTab tab, foundation::ProviderContainer& c, const ProjectPreviewData& d,
                   QWidget* host) {
  auto* screen = new ProjectScreen(c, d.projectId, host);
  screen->selectTab(tab);
  return screen;
}

}  // namespace
}  // namespace gallery_task_projects

QList<GalleryEntry> taskProjectsGalleryEntries() {
  using namespace gallery_task_projects;
  const auto overview = [](auto& c, const auto& d, QWidget* h) {
    return projectOn(ProjectTab::overview, c, d, h);
  };
  const auto list = [](auto& c, const auto& d, QWidget* h) { return projectOn(ProjectTab::list, c, d, h); };
  const auto board = [](auto& c, const auto& d, QWidget* h) { return projectOn(ProjectTab::board, c, d, h); };
  const auto stages = [](foundation::ProviderContainer& c, const ProjectPreviewData& d,
                         QWidget* h) -> QWidget* { return new ProjectStagesScreen(c, d.projectId, h); };
  const auto projects = [](foundation::ProviderContainer& c, const ProjectPreviewData&,
                           QWidget* h) -> QWidget* { return new TaskProjectsScreen(c, h); };
  const auto create = [](foundation::ProviderContainer& c, const ProjectPreviewData&,
                         QWidget* h) -> QWidget* { return new ProjectCreateScreen(c, h); };
  const auto moveSheet = [](foundation::ProviderContainer& c, const ProjectPreviewData& d,
                            QWidget* h) -> QWidget* {
    auto* screen = new ProjectBoardView(c, d.projectId, u"Youth camp"_s, h);
    const QList<TaskStage> stageList = d.stages();
    openHalvorenSheet(
        h, [stageList](QWidget* sheet) { return new BoardMoveMenuBody(stageList, 20, sheet); },
        TasksProjectsStrings::of(h).tasksBoardMoveTitle(), 0.6);
    return screen;
  };
  const auto colorSheet = [](foundation::ProviderContainer& c, const ProjectPreviewData& d,
                             QWidget* h) -> QWidget* {
    auto* screen = new ProjectStagesScreen(c, d.projectId, h);
    openHalvorenSheet(
        h, [](QWidget* sheet) { return new StageColorPickerBody(u"teal"_s, sheet); },
        TasksProjectsStrings::of(h).tasksStagesColour());
    return screen;
  };
  const auto noStages = [](ProjectPreviewData& d) { d.board.columns.clear(); };
  const auto noProjects = [](ProjectPreviewData& d) { d.tree.clear(); };
  return {
      screenEntry(u"project-overview-en"_s, u"en"_s, {420, 760}, overview),
      screenEntry(u"project-overview-ru"_s, u"ru"_s, {420, 760}, overview),
      screenEntry(u"project-list-en"_s, u"en"_s, {420, 760}, list),
      screenEntry(u"project-board-wide-en"_s, u"en"_s, {1320, 640}, board),
      screenEntry(u"project-board-wide-ru"_s, u"ru"_s, {1320, 640}, board),
      screenEntry(u"project-board-narrow-ru"_s, u"ru"_s, {420, 760}, board),
      screenEntry(u"project-board-empty-en"_s, u"en"_s, {420, 640}, board, noStages),
      screenEntry(u"project-move-sheet-ru"_s, u"ru"_s, {420, 700}, moveSheet),
      screenEntry(u"project-stages-en"_s, u"en"_s, {420, 640}, stages),
      screenEntry(u"project-stages-ru"_s, u"ru"_s, {420, 640}, stages),
      screenEntry(u"project-stage-colour-en"_s, u"en"_s, {420, 640}, colorSheet),
      screenEntry(u"projects-list-en"_s, u"en"_s, {420, 640}, projects),
      screenEntry(u"projects-list-ru"_s, u"ru"_s, {420, 640}, projects),
      screenEntry(u"projects-empty-ru"_s, u"ru"_s, {420, 640}, projects, noProjects),
      screenEntry(u"project-create-en"_s, u"en"_s, {420, 760}, create),
      screenEntry(u"project-create-ru"_s, u"ru"_s, {420, 760}, create),
  };
}

}  // namespace halvoren::gallery
