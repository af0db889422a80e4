#include "app/features/tasks/presentation/projects/projects_view.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/core/ui/toolbars/top_bar_back_button.h"
#include "app/features/tasks/application/project_read_providers.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/application/tasks_sync_service.h"
#include "app/features/tasks/presentation/projects/glyph_view.h"
#include "app/features/tasks/presentation/projects/project_glyphs.h"
#include "app/features/tasks/presentation/projects/project_progress_texts.h"
#include "app/features/tasks/presentation/projects/project_tree_rows.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"
#include "app/l10n/tasks_projects_strings.h"
#include "app/l10n/tasks_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kToggleSize = 28;

// The thin bar of a project row: the accent over the neutral track, fully rounded.
class ProjectProgressBar : public QWidget {
 public:
  ProjectProgressBar(double fraction, QWidget* parent) : QWidget(parent), fraction_(fraction) {
    setFixedHeight(5);
    setObjectName(u"project-progress-bar"_s);
  }
  double fraction() const { return fraction_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(pillPath(rect()), kitColors(this).fillPrimary);
    if (fraction_ > 0) p.fillPath(pillPath(QRectF(0, 0, width() * fraction_, height())), colors(this).accent);
  }

 private:
  double fraction_;
};

// A tappable rounded tile on the card colour (the rotations entry, a project row).
class ProjectsTile : public TapTarget {
 public:
  ProjectsTile(bool rounded, QWidget* parent) : TapTarget(parent), rounded_(rounded) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto shape = roundedRect(rect(), rounded_ ? 16 : 0);
    if (rounded_) p.fillPath(shape, colors(this).card);
    paintInk(p, shape);
  }

 private:
  bool rounded_;
};

class ToggleButton : public TapTarget {
 public:
  ToggleButton(bool collapsed, QWidget* parent) : TapTarget(parent), collapsed_(collapsed) {
    setFixedSize(kToggleSize, kToggleSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    p.fillPath(circle, kitColors(this).fillTertiary);
    paintInk(p, circle);
    paintIcon(p, QRectF(rect()), collapsed_ ? TaskGlyphs::caretRight : TaskGlyphs::caretDown, 14,
              taskLabelSecondary(this), IconStyle::bold);
  }

 private:
  bool collapsed_;
};

QWidget* centredSpinner(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* spinner = new Spinner(box);
  spinner->setFixedSize(28, 28);
  auto* layout = new QVBoxLayout(box);
  layout->addStretch(1);
  layout->addWidget(spinner, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return box;
}

}  // namespace

ProjectsView::ProjectsView(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"projects-view"_s);
  const TasksProjectsStrings s = TasksProjectsStrings::of(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  layout->addWidget(buildDutyEntry());

  auto* content = new QWidget(this);
  stack_ = new QStackedLayout(content);
  loading_ = centredSpinner(content);
  loading_->setObjectName(u"projects-loading"_s);
  stack_->addWidget(loading_);
  QPointer<ProjectsView> self(this);
  empty_ = new TasksEmptyState(
      ProjectGlyphs::project, s.tasksProjectsEmptyTitle(), s.tasksProjectsEmptySubtitle(),
      s.tasksProjectsNew(),
      [self] {
        if (self) self->openCreate();
      },
      content);
  empty_->setObjectName(u"projects-empty"_s);
  stack_->addWidget(empty_);
  QScrollArea* scroll = buildTree(content);
  stack_->addWidget(scroll);
  auto* pull = new PullToRefresh(this);
  pull->setBody(content);
  pull->setShortcutScope(this);
  foundation::ProviderContainer* c = &scope_.container();
  pull->setOnRefresh([c] { return refreshTasksSync(c); });
  layout->addWidget(pull, 1);

  scope_.watch(projectsTreeProvider, [this](const foundation::AsyncValue<QList<ProjectTreeNode>>& v) {
    if (!v.hasValue()) return;  // a failure keeps what was shown
    tree_ = *v.value();
    render();
  });
  render();
}

// The entry to the serving rotations above the projects.
QWidget* ProjectsView::buildDutyEntry() {
  const TasksProjectsStrings s = TasksProjectsStrings::of(this);
  QPointer<ProjectsView> self(this);
  auto* entryHolder = new QWidget(this);
  auto* entryLayout = new QVBoxLayout(entryHolder);
  entryLayout->setContentsMargins(16, 8, 16, 8);
  auto* entry = new ProjectsTile(true, entryHolder);
  entry->setObjectName(u"projects-duty-entry"_s);
  entry->setMinimumHeight(48);
  auto* entryRow = new QHBoxLayout(entry);
  entryRow->setContentsMargins(14, 8, 12, 8);
  entryRow->setSpacing(12);
  entryRow->addWidget(new GlyphView(TaskGlyphs::servingRotation, 22, taskAccent, IconStyle::regular, entry));
  auto* entryTitle = new KitLabel(s.tasksProjectsRotations(), TextStyles::body, taskLabelPrimary, entry);
  entryTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  entryRow->addWidget(entryTitle, 1);
  entryRow->addWidget(new GlyphView(TaskGlyphs::caretRight, 16, taskLabelTertiary, IconStyle::bold, entry));
  entry->setOnTap([self] {
    if (self) foundation::spawn(adaptivePush(self->scope_.container(), self, u"/tasks/duty"_s), kTasksUiArea);
  });
  entryLayout->addWidget(entry);
  return entryHolder;
}

// The projects' tree (render() fills its rows) and "New project" under it.
QScrollArea* ProjectsView::buildTree(QWidget* content) {
  const TasksProjectsStrings s = TasksProjectsStrings::of(this);
  QPointer<ProjectsView> self(this);
  auto* scroll = new ScrollPageArea(content);
  scroll->setObjectName(u"projects-tree-list"_s);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_ = new QWidget;
  auto* listLayout = new QVBoxLayout(list_);
  listLayout->setContentsMargins(0, 4, 0, 28);
  listLayout->setSpacing(0);
  auto* rowsHolder = new QWidget(list_);
  rows_ = new QVBoxLayout(rowsHolder);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  listLayout->addWidget(rowsHolder);
  auto* buttonHolder = new QWidget(list_);
  auto* buttonLayout = new QHBoxLayout(buttonHolder);
  buttonLayout->setContentsMargins(16, 16, 16, 0);
  auto* create = new SecondaryButton(s.tasksProjectsNew(), buttonHolder);
  create->setObjectName(u"projects-new-button"_s);
  create->setOnPressed([self] {
    if (self) self->openCreate();
  });
  buttonLayout->addWidget(create);
  listLayout->addWidget(buttonHolder);
  listLayout->addStretch(1);
  setScrollPageWidget(scroll, list_);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setAutoFillBackground(false);
  return scroll;
}

void ProjectsView::toggle(qint64 projectId) {
  if (!collapsed_.remove(projectId)) collapsed_.insert(projectId);
  render();
}

QList<qint64> ProjectsView::shownProjectIds() const { return shown_; }

void ProjectsView::openCreate() {
  auto router = scope_.read(appRouterProvider);
  foundation::spawn(router->push(u"/tasks/projects/create"_s), kTasksUiArea);
}

void ProjectsView::refresh() {
  auto sync = scope_.read(tasksSyncServiceProvider);
  if (sync) foundation::spawn(sync->refresh(), kTasksUiArea);
}

void ProjectsView::render() {
  if (!tree_) {
    stack_->setCurrentWidget(loading_);
    return;
  }
  if (tree_->isEmpty()) {
    shown_.clear();
    stack_->setCurrentWidget(empty_);
    return;
  }
  for (QWidget* row : std::as_const(rowWidgets_)) row->deleteLater();
  rowWidgets_.clear();
  shown_.clear();
  const TasksStrings counts = TasksStrings::of(this);
  QPointer<ProjectsView> self(this);
  for (const ProjectTreeNode* node : flattenProjectTree(*tree_, collapsed_)) {
    const qint64 id = node->project.id;
    shown_ << id;
    auto* row = new ProjectsTile(false, rows_->parentWidget());
    row->setObjectName(u"project-row-"_s + QString::number(id));
    row->setMinimumHeight(44);
    row->setOnTap([self, id] {
      if (self)
        foundation::spawn(adaptivePush(self->scope_.container(), self, AppRoutes::taskProjectPath(id)),
                          kTasksUiArea);
    });
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(16 + 24 * node->depth, 8, 16, 8);
    h->setSpacing(10);
    if (!node->children.isEmpty()) {
      auto* toggle = new ToggleButton(collapsed_.contains(id), row);
      toggle->setObjectName(u"project-toggle-"_s + QString::number(id));
      toggle->setOnTap([self, id] {
        if (self) self->toggle(id);
      });
      h->addWidget(toggle);
    } else {
      // A blank of the toggle's size (a spacer item would not get the layout's spacing), so names align.
      auto* blank = new QWidget(row);
      blank->setFixedSize(kToggleSize, kToggleSize);
      blank->setAttribute(Qt::WA_TransparentForMouseEvents);
      h->addWidget(blank);
    }
    h->addWidget(new GlyphView(ProjectGlyphs::project, 20, taskAccent, IconStyle::regular, row));
    auto* texts = new QWidget(row);
    texts->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* v = new QVBoxLayout(texts);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto* name = new KitLabel(node->project.name, TextStyles::bodyMedium, taskLabelPrimary, texts);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    v->addWidget(name);
    v->addWidget(new ProjectProgressBar(projectDoneFraction(node->progress), texts));
    const bool overdue = node->progress.overdue >= 1;
    auto* line =
        new KitLabel(projectCountLine(counts, node->progress), TextStyles::footnote,
                     overdue ? KitLabel::ColorOf(taskDanger) : KitLabel::ColorOf(taskLabelSecondary), texts);
    line->setObjectName(u"project-count-line"_s);
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    v->addWidget(line);
    h->addWidget(texts, 1);
    auto* percent = new KitLabel(QString::number(projectDonePercent(node->progress)) + u'%',
                                 TextStyles::footnote, taskLabelSecondary, row);
    percent->setObjectName(u"project-percent"_s);
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percent->setFixedWidth(40);  // the bars of every row end at the same place
    percent->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(percent);
    rows_->addWidget(row);
    rowWidgets_ << row;
  }
  stack_->setCurrentIndex(2);
}

TaskProjectsScreen::TaskProjectsScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(&container) {
  setObjectName(u"task-projects"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new HalvorenTopBar(TasksProjectsStrings::of(this).tasksProjectsTitle(), this);
  auto* back = new TopBarBackButton;
  back->setObjectName(u"tasks-projects-back-button"_s);
  QPointer<TaskProjectsScreen> self(this);
  back->setOnTap([self] {
    if (self) foundation::spawn(BackNavigation::popOrGo(*self->container_, self, u"/tasks"_s), kTasksUiArea);
  });
  bar->setLeading(back);
  layout->addWidget(bar);
  view_ = new ProjectsView(container, this);
  layout->addWidget(view_, 1);
}

void TaskProjectsScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

}  // namespace halvoren
