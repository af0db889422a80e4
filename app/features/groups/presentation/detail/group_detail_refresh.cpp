#include "app/features/groups/presentation/detail/group_detail_refresh.h"

#include "app/features/groups/application/attendance_providers.h"
#include "app/features/groups/application/group_chats_refresh.h"
#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/presentation/chats/group_chats_section.h"

namespace halvoren {

QWidget* buildGroupDetailChatsSection(foundation::ProviderContainer& container, SmallGroupPtr group,
                                      QWidget* parent) {
  return buildGroupChatsSection(container, std::move(group), parent);
}

QCoro::Task<> refreshGroupDetail(foundation::ProviderContainer& container, qint64 groupId) {
  container.invalidate(groupRosterProvider(groupId));
  container.invalidate(groupResponsiblesProvider(groupId));
  bumpGroupChats(container, groupId);
  invalidateAttendanceSummaries(container);
  auto pending = container.read(pendingAttendanceProvider.notifier());
  co_await pending->refresh();
}

}  // namespace halvoren
