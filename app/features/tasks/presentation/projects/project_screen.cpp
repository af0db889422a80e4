#include "app/features/tasks/presentation/projects/project_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/core/ui/toolbars/top_bar_back_button.h"
#include "app/features/tasks/application/project_read_providers.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/presentation/projects/glyph_view.h"
#include "app/features/tasks/presentation/projects/project_board_view.h"
#include "app/features/tasks/presentation/projects/project_glyphs.h"
#include "app/features/tasks/presentation/projects/project_list_tab.h"
#include "app/features/tasks/presentation/projects/project_overview_tab.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_create_sheet.h"
#include "app/features/tasks/presentation/task_list_view.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"
#include "app/l10n/tasks_projects_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kEditGlyph = 0xE3B4;  // pencil-simple
constexpr char32_t kUnavailableGlyph = 0xE4E2;

// The menu sheet: one row, "Stages".
class ProjectMenuBody : public QWidget {
 public:
  explicit ProjectMenuBody(QWidget* parent) : QWidget(parent) {
    auto* row = new HalvorenFormRow(TasksProjectsStrings::of(this).tasksProjectStages());
    row->setObjectName(u"project-menu-stages"_s);
    row->setLeading(new GlyphView(ProjectGlyphs::stages, 22, taskLabelSecondary));
    row->setChevron(true);
    row->setOnTap([row] { closeHalvorenSheet(row, u"stages"_s); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 20);
    layout->addWidget(new HalvorenFormCard({row}, this));
  }
};

}  // namespace

QString projectTabName(ProjectTab tab) {
  switch (tab) {
    case ProjectTab::overview:
      return u"overview"_s;
    case ProjectTab::list:
      return u"list"_s;
    case ProjectTab::board:
      return u"board"_s;
  }
  return {};
}

ProjectScreen::ProjectScreen(foundation::ProviderContainer& container, qint64 projectId, QWidget* parent)
    : QWidget(parent), scope_(container, this), projectId_(projectId) {
  setObjectName(u"project-screen"_s);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  auto* content = new QWidget(this);
  stack_ = new QStackedLayout(content);
  loading_ = new QWidget(content);
  loading_->setObjectName(u"project-loading"_s);
  auto* spinner = new Spinner(loading_);
  spinner->setFixedSize(28, 28);
  auto* loadingLayout = new QVBoxLayout(loading_);
  loadingLayout->addStretch(1);
  loadingLayout->addWidget(spinner, 0, Qt::AlignHCenter);
  loadingLayout->addStretch(1);
  unavailable_ =
      new TasksEmptyState(kUnavailableGlyph, TasksProjectsStrings::of(this).tasksProjectUnavailable(),
                          std::nullopt, std::nullopt, {}, content);
  unavailable_->setObjectName(u"project-unavailable"_s);
  overviewTab_ = new ProjectOverviewTab(content);
  stack_->addWidget(loading_);
  stack_->addWidget(unavailable_);
  stack_->addWidget(overviewTab_);
  layout_->addWidget(content, 1);
  renderBar();

  scope_.watch(projectOverviewProvider(projectId_),
               [this](const foundation::AsyncValue<std::optional<ProjectOverview>>& v) {
                 if (v.hasError() && !v.isLoading()) {
                   overview_.reset();
                   state_ = State::unavailable;
                 } else if (v.hasValue()) {
                   // None: the project is not (or no longer) stored.
                   overview_ = *v.value();
                   state_ = overview_ ? State::project : State::unavailable;
                 } else {
                   state_ = State::loading;
                 }
                 render();
               });
  scope_.watch(taskMemberDirectoryProvider,
               [this](const foundation::AsyncValue<QHash<qint64, PickerPerson>>& v) {
                 directory_ = v.hasValue() ? *v.value() : QHash<qint64, PickerPerson>();
                 if (overview_) overviewTab_->setOverview(*overview_, directory_);
               });
}

void ProjectScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

QString ProjectScreen::title() const {
  return overview_ ? overview_->project.name : TasksProjectsStrings::of(this).tasksProjectTitle();
}

QString ProjectScreen::addTaskLabel() const {
  const TasksProjectsStrings s = TasksProjectsStrings::of(this);
  return tab_ == ProjectTab::board ? s.tasksProjectTaskInStage() : s.tasksProjectNewTask();
}

void ProjectScreen::selectTab(ProjectTab tab) {
  tab_ = tab;
  render();
}

void ProjectScreen::renderBar() {
  const TasksProjectsStrings s = TasksProjectsStrings::of(this);
  auto* bar = new HalvorenTopBar(title(), this);
  auto* back = new TopBarBackButton;
  back->setObjectName(u"project-back"_s);
  QPointer<ProjectScreen> self(this);
  back->setOnTap([self] {
    if (self)
      foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self, u"/tasks"_s), kTasksUiArea);
  });
  bar->setLeading(back);
  if (overview_) {
    auto* trailing = new QWidget;
    auto* h = new QHBoxLayout(trailing);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    auto* add = new AuthTopBarIconButton(ProjectGlyphs::plus, addTaskLabel(), trailing);
    add->setObjectName(u"project-add-task"_s);
    add->setToolTip(addTaskLabel());
    add->setOnTap([self] {
      if (self) self->addTask();
    });
    h->addWidget(add);
    auto* edit = new AuthTopBarIconButton(kEditGlyph, s.tasksProjectEdit(), trailing);
    edit->setObjectName(u"project-edit"_s);
    edit->setToolTip(s.tasksProjectEdit());
    edit->setOnTap([self] {
      if (self) foundation::spawn(self->openMenu(), kTasksUiArea);
    });
    h->addWidget(edit);
    bar->setTrailing(trailing);
    const QList<HalvorenSegment> segments = {
        {.label = s.tasksProjectTabOverview(), .key = u"project-tab-overview"_s},
        {.label = s.tasksProjectTabList(), .key = u"project-tab-list"_s},
        {.label = s.tasksProjectTabBoard(), .key = u"project-tab-board"_s},
    };
    auto* tabs = new HalvorenSegmentedBar(segments, static_cast<int>(tab_), [self](int index) {
      if (self) self->selectTab(static_cast<ProjectTab>(index));
    });
    tabs->setObjectName(u"project-tabs"_s);
    auto* tabsHolder = new QWidget;
    auto* tabsLayout = new QHBoxLayout(tabsHolder);
    tabsLayout->setContentsMargins(16, 0, 16, 8);
    tabsLayout->addWidget(tabs);
    bar->setBottom(tabsHolder);
  }
  if (bar_) {
    delete layout_->replaceWidget(bar_, bar);
    bar_->deleteLater();
  } else {
    layout_->insertWidget(0, bar);
  }
  bar_ = bar;
}

void ProjectScreen::render() {
  renderBar();
  switch (state_) {
    case State::loading:
      stack_->setCurrentWidget(loading_);
      return;
    case State::unavailable:
      stack_->setCurrentWidget(unavailable_);
      return;
    case State::project:
      break;
  }
  switch (tab_) {
    case ProjectTab::overview:
      overviewTab_->setOverview(*overview_, directory_);
      stack_->setCurrentWidget(overviewTab_);
      break;
    case ProjectTab::list:
      if (!listTab_) {
        listTab_ = new ProjectListTab(scope_.container(), projectId_, stack_->parentWidget());
        stack_->addWidget(listTab_);
      }
      // A reader hears which list it is in (the project and the tab), not only "list".
      static_cast<ProjectListTab*>(listTab_)->list()->listView()->setAccessibleName(
          title() + u", "_s + TasksProjectsStrings::of(this).tasksProjectTabList());
      stack_->setCurrentWidget(listTab_);
      break;
    case ProjectTab::board:
      if (!board_) {
        board_ = new ProjectBoardView(scope_.container(), projectId_, overview_->project.name,
                                      stack_->parentWidget());
        stack_->addWidget(board_);
      }
      stack_->setCurrentWidget(board_);
      break;
  }
}

void ProjectScreen::addTask() {
  if (!overview_) return;
  TaskCreateSheetArgs args;
  args.initialProjectId = projectId_;
  args.initialProjectName = overview_->project.name;
  foundation::spawn(showTaskCreateSheet(this, &scope_.container(), args), kTasksUiArea);
}

QCoro::Task<> ProjectScreen::openMenu() {
  if (!overview_) co_return;
  QPointer<ProjectScreen> self(this);
  QPointer<QWidget> context(this);
  const QString title = overview_->project.name;
  SheetContentBuilder body = [](QWidget* sheet) -> QWidget* { return new ProjectMenuBody(sheet); };
  const std::optional<QString> chosen = co_await showHalvorenSheet<QString>(context, body, title);
  if (!self || chosen != u"stages"_s) co_return;
  const QString location = AppRoutes::taskProjectStagesPath(self->projectId_);
  co_await adaptivePush(self->scope_.container(), self, location);
}

}  // namespace halvoren
