// GroupChatActions: binds, unbinds, deletes, creates and makes default a group's chats. On success each marks
// stale, in this order, the group's chats, its roster and the groups list; a refusal is returned (never
// thrown) and marks nothing stale. Other errors propagate. `groupChatId` is the `id` of a GroupChatLink.
//
//   std::optional<GroupsException> refused = co_await actions->setDefaultChat(groupId, link.id);
//   CreateChatOutcome made = co_await actions->createChat(groupId, true, std::nullopt, title);
//
// Holds no state. Auto-dispose; UI thread only.
#pragma once

#include "app/features/groups/domain/group_chat_link.h"
#include "app/features/groups/domain/groups_exception.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class ProviderContainer;
}  // namespace foundation

struct CreateChatOutcome {
  std::optional<GroupChatLink> link;
  std::optional<GroupsException> failure;
};

class GroupChatActions {
 public:
  explicit GroupChatActions(foundation::ProviderContainer* container) : container_(container) {}

  QCoro::Task<std::optional<GroupsException>> bindChat(qint64 groupId, qint64 chatId);
  QCoro::Task<std::optional<GroupsException>> unbindChat(qint64 groupId, qint64 groupChatId);
  QCoro::Task<std::optional<GroupsException>> deleteChat(qint64 groupId, qint64 groupChatId);
  QCoro::Task<std::optional<GroupsException>> setDefaultChat(qint64 groupId, qint64 groupChatId);
  QCoro::Task<CreateChatOutcome> createChat(qint64 groupId, std::optional<bool> includeSelf,
                                            std::optional<QList<qint64>> participantUserIds, QString title);

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::Provider<std::shared_ptr<GroupChatActions>> groupChatActionsProvider;

}  // namespace halvoren
