#include "app/features/groups/application/groups_list_controller.h"

#include "app/features/groups/data/groups_repository.h"

namespace halvoren {

GroupsListController::GroupsListController(foundation::Ref& ref)
    : LocalFirstListNotifier(ref, QStringLiteral("groups"), groupsRepositoryProvider) {}

const foundation::AsyncNotifierProvider<GroupsListController> groupsListControllerProvider =
    foundation::AsyncNotifierProvider<GroupsListController>::autoDispose(
        QStringLiteral("groupsListControllerProvider"));

}  // namespace halvoren
