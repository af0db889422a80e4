#include "app/features/groups/application/group_chat_actions.h"

#include "app/features/groups/application/group_chats_refresh.h"
#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/application/groups_list_controller.h"
#include "app/features/groups/data/groups_repository.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

namespace {

void invalidateChatsAndPeople(foundation::ProviderContainer& container, qint64 groupId) {
  bumpGroupChats(container, groupId);
  container.invalidate(groupRosterProvider(groupId));
  container.invalidate(groupsListControllerProvider);
}

// Runs one chat operation whose result is dropped; a refusal is returned, a success refreshes what changed.
template <typename Call>
QCoro::Task<std::optional<GroupsException>> refreshingAfter(foundation::ProviderContainer* container,
                                                            qint64 groupId, Call call) {
  try {
    co_await std::move(call);
  } catch (const GroupsException& refused) {
    co_return refused;
  }
  invalidateChatsAndPeople(*container, groupId);
  co_return std::nullopt;
}

}  // namespace

QCoro::Task<std::optional<GroupsException>> GroupChatActions::bindChat(qint64 groupId, qint64 chatId) {
  std::shared_ptr<GroupsRepository> repository = container_->read(groupsRepositoryProvider);
  return refreshingAfter(container_, groupId, repository->bindChat(groupId, chatId));
}

QCoro::Task<std::optional<GroupsException>> GroupChatActions::unbindChat(qint64 groupId, qint64 groupChatId) {
  std::shared_ptr<GroupsRepository> repository = container_->read(groupsRepositoryProvider);
  return refreshingAfter(container_, groupId, repository->unbindChat(groupId, groupChatId));
}

QCoro::Task<std::optional<GroupsException>> GroupChatActions::deleteChat(qint64 groupId, qint64 groupChatId) {
  std::shared_ptr<GroupsRepository> repository = container_->read(groupsRepositoryProvider);
  return refreshingAfter(container_, groupId, repository->deleteChat(groupId, groupChatId));
}

QCoro::Task<std::optional<GroupsException>> GroupChatActions::setDefaultChat(qint64 groupId,
                                                                             qint64 groupChatId) {
  std::shared_ptr<GroupsRepository> repository = container_->read(groupsRepositoryProvider);
  return refreshingAfter(container_, groupId, repository->setDefaultChat(groupId, groupChatId));
}

QCoro::Task<CreateChatOutcome> GroupChatActions::createChat(qint64 groupId, std::optional<bool> includeSelf,
                                                            std::optional<QList<qint64>> participantUserIds,
                                                            QString title) {
  foundation::ProviderContainer* container = container_;
  std::shared_ptr<GroupsRepository> repository = container->read(groupsRepositoryProvider);
  std::optional<GroupChatLink> link;
  try {
    link = co_await repository->createChat(groupId, includeSelf, std::move(participantUserIds),
                                           std::move(title));
  } catch (const GroupsException& refused) {
    co_return CreateChatOutcome{std::nullopt, refused};
  }
  invalidateChatsAndPeople(*container, groupId);
  co_return CreateChatOutcome{std::move(link), std::nullopt};
}

const foundation::Provider<std::shared_ptr<GroupChatActions>> groupChatActionsProvider =
    foundation::Provider<std::shared_ptr<GroupChatActions>>::autoDispose(
        QStringLiteral("groupChatActionsProvider"),
        [](foundation::Ref& ref) { return std::make_shared<GroupChatActions>(&ref.container()); });

}  // namespace halvoren
