// The actions on a ministry's people and chats, each a stateless manager held by an auto-dispose provider:
// - MinistryRoleManager: leaders and responsibles; on success marks stale the ministry's roster, its
//   responsibles and the ministries list;
// - MinistryMemberManager: members; on success marks stale the ministry's roster, its chats and the list;
// - MinistryChatActions: bound chats (`ministryChatId` is the `id` of a MinistryChatLink); on success marks
//   stale the ministry's chats, its roster and the list. refresh() does the same on its own (the chats section
//   calls it when the user comes back from a chat opened there).
// A refusal (MinistriesException) is returned, never thrown, and marks nothing stale; other errors propagate.
// The last leader is not guarded here: the server refuses it (MinistriesErrorReason::lastLeader).
//
//   std::optional<MinistriesException> refused = co_await roles->removeLeader(ministryId, userId);
//   MinistryAddMembersOutcome added = co_await members->addMembers(ministryId, {5, 7});
//   MinistryCreateChatOutcome made = co_await chats->createChat(ministryId, true, {}, title);
//
// Each reads the repository at every call. UI thread only.
#pragma once

#include "app/features/ministries/domain/ministries_exception.h"
#include "app/features/ministries/domain/ministry_chat_link.h"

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

class MinistryRoleManager {
 public:
  explicit MinistryRoleManager(foundation::ProviderContainer* container) : container_(container) {}

  QCoro::Task<std::optional<MinistriesException>> addLeader(qint64 ministryId, qint64 userId);
  QCoro::Task<std::optional<MinistriesException>> removeLeader(qint64 ministryId, qint64 userId);
  QCoro::Task<std::optional<MinistriesException>> addResponsible(qint64 ministryId, qint64 userId);
  QCoro::Task<std::optional<MinistriesException>> removeResponsible(qint64 ministryId, qint64 userId);

 private:
  foundation::ProviderContainer* container_;
};

struct MinistryAddMembersOutcome {
  // The ids the server added; empty on a refusal.
  QList<qint64> addedUserIds;
  std::optional<MinistriesException> failure;
};

class MinistryMemberManager {
 public:
  explicit MinistryMemberManager(foundation::ProviderContainer* container) : container_(container) {}

  QCoro::Task<MinistryAddMembersOutcome> addMembers(qint64 ministryId, QList<qint64> userIds);
  QCoro::Task<std::optional<MinistriesException>> removeMember(qint64 ministryId, qint64 userId);

 private:
  foundation::ProviderContainer* container_;
};

struct MinistryCreateChatOutcome {
  std::optional<MinistryChatLink> link;
  std::optional<MinistriesException> failure;
};

class MinistryChatActions {
 public:
  explicit MinistryChatActions(foundation::ProviderContainer* container) : container_(container) {}

  QCoro::Task<MinistryCreateChatOutcome> createChat(qint64 ministryId, std::optional<bool> includeSelf,
                                                    QList<qint64> participantUserIds, QString title);
  QCoro::Task<std::optional<MinistriesException>> bindChat(qint64 ministryId, qint64 chatId);
  QCoro::Task<std::optional<MinistriesException>> unbindChat(qint64 ministryId, qint64 ministryChatId);
  QCoro::Task<std::optional<MinistriesException>> deleteChat(qint64 ministryId, qint64 ministryChatId);
  QCoro::Task<std::optional<MinistriesException>> setDefaultChat(qint64 ministryId, qint64 ministryChatId);

  // Marks stale the ministry's chats, its roster and the ministries list.
  void refresh(qint64 ministryId);

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::Provider<std::shared_ptr<MinistryRoleManager>> ministryRoleManagerProvider;
extern const foundation::Provider<std::shared_ptr<MinistryMemberManager>> ministryMemberManagerProvider;
extern const foundation::Provider<std::shared_ptr<MinistryChatActions>> ministryChatActionsProvider;

}  // namespace halvoren
