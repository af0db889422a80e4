#include "app/features/tasks/presentation/scopes/person_tasks_screen.h"

#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/l10n/tasks_scopes_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kPersonEmptyGlyph = 0xE73C;

SectionedTaskListConfig personListConfig(const QWidget* context) {
  const TasksScopesStrings s = TasksScopesStrings::of(context);
  SectionedTaskListConfig config;
  config.emptyIcon = kPersonEmptyGlyph;
  config.emptyTitle = s.tasksPersonEmptyTitle();
  config.emptySubtitle = s.tasksPersonEmptySubtitle();
  config.headerNote = s.tasksPersonConfidentialNote();
  return config;
}

QString personScreenDefaultTitle(const QWidget* context) {
  return TasksScopesStrings::of(context).tasksPersonTitle();
}

}  // namespace

PersonTasksScreen::PersonTasksScreen(foundation::ProviderContainer& container, qint64 personId,
                                     std::optional<QString> title, QWidget* parent)
    : TaskContextListScreen(container, std::move(title), personScreenDefaultTitle, personListConfig, parent),
      scope_(container, this),
      personId_(personId) {
  setObjectName(u"person-tasks"_s);
  scope_.watch(personTasksProvider(personId_),
               [this](const foundation::AsyncValue<QList<Task>>& tasks) { list()->setTasks(tasks); });
}

}  // namespace halvoren
