#include "app/features/groups/presentation/list/group_pin.h"

#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/groups/application/groups_list_controller.h"
#include "app/features/groups/data/groups_repository.h"
#include "app/features/groups/domain/groups_exception.h"
#include "app/l10n/groups_list_strings.h"

#include "foundation/async/spawn.h"

namespace halvoren {

QCoro::Task<bool> setGroupPinned(foundation::ProviderContainer* container, qint64 groupId, bool pinned) {
  std::shared_ptr<GroupsRepository> repository = container->read(groupsRepositoryProvider);
  try {
    if (pinned) {
      co_await repository->pinGroup(groupId);
    } else {
      co_await repository->unpinGroup(groupId);
    }
  } catch (const GroupsException&) {
    co_return false;
  }
  foundation::spawn(container->read(groupsListControllerProvider.notifier())->refresh(),
                    QStringLiteral("[Groups]"));
  co_return true;
}

QCoro::Task<> toggleGroupPin(QPointer<QWidget> context, foundation::ProviderContainer* container,
                             SmallGroupPtr group) {
  if (!context || !group) co_return;
  AppOverlay* overlay = AppOverlay::of(context);
  const QString failed = GroupsListStrings::of(context).groupsListPinFailed();
  auto change = setGroupPinned(container, group->id, !group->isPinned);
  const bool reached = co_await std::move(change);
  if (reached || !context) co_return;
  showAppToastVia(overlay, failed,
                  {.kind = FeedbackKind::error, .toastKey = QStringLiteral("groups-pin-failed")});
}

}  // namespace halvoren
