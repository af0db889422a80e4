#include "app/features/tasks/presentation/scopes/scope_task_create.h"

#include "app/features/tasks/presentation/task_create_sheet.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"

#include "foundation/async/spawn.h"

namespace halvoren {

void startScopeTaskCreate(QWidget* context, foundation::ProviderContainer* container,
                          const QString& scopeType, qint64 scopeId) {
  TaskCreateSheetArgs args;
  args.initialScopeType = scopeType;
  args.initialScopeId = scopeId;
  foundation::spawn(showTaskCreateSheet(QPointer<QWidget>(context), container, args), kTasksUiArea);
}

}  // namespace halvoren
