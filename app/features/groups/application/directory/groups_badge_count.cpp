#include "app/features/groups/application/directory/groups_badge_count.h"

#include "app/features/groups/application/groups_list_controller.h"

namespace halvoren {

const foundation::Provider<int> groupsBadgeCountProvider = foundation::Provider<int>::autoDispose(
    QStringLiteral("groupsBadgeCountProvider"), [](foundation::Ref& ref) {
      const foundation::AsyncValue<QList<SmallGroup>> groups = ref.watch(groupsListControllerProvider);
      const QList<SmallGroup>* value = groups.valueOrNull();
      return value ? static_cast<int>(value->size()) : 0;
    });

}  // namespace halvoren
