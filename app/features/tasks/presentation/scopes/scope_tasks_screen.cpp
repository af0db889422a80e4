#include "app/features/tasks/presentation/scopes/scope_tasks_screen.h"

#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/presentation/scopes/scope_task_create.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/l10n/tasks_scopes_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kMinistryEmptyGlyph = 0xE46A;
constexpr char32_t kGroupEmptyGlyph = 0xE68E;

bool isMinistryScope(const QString& scopeType) { return scopeType == u"MINISTRY"_s; }

QString scopeScreenDefaultTitle(const QWidget* context) {
  return TasksScopesStrings::of(context).tasksScopeTitle();
}

// The list starts without the create right; it is given once canCreateScopeTaskProvider is read.
SectionedTaskListConfig scopeListPlaceholder(const QWidget*) { return {}; }

}  // namespace

ScopeTasksScreen::ScopeTasksScreen(foundation::ProviderContainer& container, QString scopeType,
                                   qint64 scopeId, std::optional<QString> title, QWidget* parent)
    : TaskContextListScreen(container, std::move(title), scopeScreenDefaultTitle, scopeListPlaceholder,
                            parent),
      scope_(container, this),
      scopeType_(std::move(scopeType)),
      scopeId_(scopeId) {
  setObjectName(u"scope-tasks"_s);
  auto* add = new AuthTopBarIconButton(TaskGlyphs::plus, TasksScopesStrings::of(this).tasksScopeNewTask());
  add->setObjectName(u"scope-tasks-add"_s);
  QPointer<ScopeTasksScreen> self(this);
  add->setOnTap([self] {
    if (self) self->create();
  });
  add_ = add;
  topBar()->setTrailing(add_);
  scope_.watch(canCreateScopeTaskProvider, [this](bool canCreate) { setCanCreate(canCreate); });
  scope_.watch(scopeTasksProvider(TaskScopeKey{scopeType_, scopeId_}),
               [this](const foundation::AsyncValue<QList<Task>>& tasks) { list()->setTasks(tasks); });
}

SectionedTaskListConfig ScopeTasksScreen::configFor(bool canCreate) {
  const TasksScopesStrings s = TasksScopesStrings::of(this);
  const bool ministry = isMinistryScope(scopeType_);
  SectionedTaskListConfig config;
  config.emptyIcon = ministry ? kMinistryEmptyGlyph : kGroupEmptyGlyph;
  config.emptyTitle = ministry ? s.tasksScopeMinistryEmptyTitle() : s.tasksScopeGroupEmptyTitle();
  config.emptySubtitle = s.tasksScopeEmptySubtitle();
  if (canCreate) {
    config.emptyActionLabel = s.tasksScopeNewTask();
    QPointer<ScopeTasksScreen> self(this);
    config.onEmptyAction = [self] {
      if (self) self->create();
    };
  }
  return config;
}

void ScopeTasksScreen::setCanCreate(bool canCreate) {
  add_->setVisible(canCreate);
  list()->setConfig(configFor(canCreate));
}

void ScopeTasksScreen::create() { startScopeTaskCreate(this, &scope_.container(), scopeType_, scopeId_); }

}  // namespace halvoren
