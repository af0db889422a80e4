#include "app/features/share_receive/application/share_task_action.h"

#include "app/features/home/domain/module_availability.h"
#include "app/features/home/domain/workspace_membership.h"

namespace halvoren {

const foundation::Provider<bool> shareTaskActionVisibleProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("shareTaskActionVisibleProvider"), [](foundation::Ref& ref) {
      const bool known = currentMembership(ref).has_value();
      const bool guest = ref.watch(isGuestInActiveWorkspaceProvider);
      const bool tasks = ref.watch(isModuleAvailableProvider(ModuleId::tasks));
      return known && !guest && tasks;
    });

}  // namespace halvoren
