// What the group page builds from other parts of the groups feature and what its refresh reloads.
//
//   QWidget* chats = buildGroupDetailChatsSection(container, group, column);
//   co_await refreshGroupDetail(container, groupId);   // F5 on the group page
//
// refreshGroupDetail marks stale, in this order, the group's roster and responsibles, its chats and every
// attendance summary, then reads the pending attendance again and completes when that read ends; the group
// record itself is not read again. UI thread only.
#pragma once

#include "app/features/groups/domain/small_group.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

class QWidget;

namespace halvoren {

QWidget* buildGroupDetailChatsSection(foundation::ProviderContainer& container, SmallGroupPtr group,
                                      QWidget* parent);

QCoro::Task<> refreshGroupDetail(foundation::ProviderContainer& container, qint64 groupId);

}  // namespace halvoren
