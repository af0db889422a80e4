#include "app/features/ministries/application/ministry_managers.h"

#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/application/ministry_chats_provider.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/data/ministries_repository.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

namespace {

void invalidatePeople(foundation::ProviderContainer& container, qint64 ministryId) {
  container.invalidate(ministryRosterProvider(ministryId));
  container.invalidate(ministryResponsiblesProvider(ministryId));
  container.invalidate(ministriesListControllerProvider);
}

void invalidateRosterAndChats(foundation::ProviderContainer& container, qint64 ministryId) {
  container.invalidate(ministryRosterProvider(ministryId));
  container.invalidate(ministryChatsProvider(ministryId));
  container.invalidate(ministriesListControllerProvider);
}

void invalidateChatsAndRoster(foundation::ProviderContainer& container, qint64 ministryId) {
  container.invalidate(ministryChatsProvider(ministryId));
  container.invalidate(ministryRosterProvider(ministryId));
  container.invalidate(ministriesListControllerProvider);
}

using Invalidation = void (*)(foundation::ProviderContainer&, qint64);

// Runs one operation whose result is dropped; a refusal is returned, a success marks stale what changed.
template <typename Call>
QCoro::Task<std::optional<MinistriesException>> invalidatingAfter(foundation::ProviderContainer* container,
                                                                  qint64 ministryId, Invalidation invalidate,
                                                                  Call call) {
  try {
    co_await std::move(call);
  } catch (const MinistriesException& refused) {
    co_return refused;
  }
  invalidate(*container, ministryId);
  co_return std::nullopt;
}

std::shared_ptr<MinistriesRepository> repositoryOf(foundation::ProviderContainer* container) {
  return container->read(ministriesRepositoryProvider);
}

}  // namespace

// ---- roles ----

QCoro::Task<std::optional<MinistriesException>> MinistryRoleManager::addLeader(qint64 ministryId,
                                                                               qint64 userId) {
  return invalidatingAfter(container_, ministryId, invalidatePeople,
                           repositoryOf(container_)->addLeader(ministryId, userId));
}

QCoro::Task<std::optional<MinistriesException>> MinistryRoleManager::removeLeader(qint64 ministryId,
                                                                                  qint64 userId) {
  return invalidatingAfter(container_, ministryId, invalidatePeople,
                           repositoryOf(container_)->removeLeader(ministryId, userId));
}

QCoro::Task<std::optional<MinistriesException>> MinistryRoleManager::addResponsible(qint64 ministryId,
                                                                                    qint64 userId) {
  return invalidatingAfter(container_, ministryId, invalidatePeople,
                           repositoryOf(container_)->assignResponsible(ministryId, userId));
}

QCoro::Task<std::optional<MinistriesException>> MinistryRoleManager::removeResponsible(qint64 ministryId,
                                                                                       qint64 userId) {
  return invalidatingAfter(container_, ministryId, invalidatePeople,
                           repositoryOf(container_)->removeResponsible(ministryId, userId));
}

// ---- members ----

QCoro::Task<MinistryAddMembersOutcome> MinistryMemberManager::addMembers(qint64 ministryId,
                                                                         QList<qint64> userIds) {
  foundation::ProviderContainer* container = container_;
  std::shared_ptr<MinistriesRepository> repository = repositoryOf(container);
  QList<qint64> added;
  try {
    added = co_await repository->addMembers(ministryId, std::move(userIds));
  } catch (const MinistriesException& refused) {
    co_return MinistryAddMembersOutcome{{}, refused};
  }
  invalidateRosterAndChats(*container, ministryId);
  co_return MinistryAddMembersOutcome{std::move(added), std::nullopt};
}

QCoro::Task<std::optional<MinistriesException>> MinistryMemberManager::removeMember(qint64 ministryId,
                                                                                    qint64 userId) {
  return invalidatingAfter(container_, ministryId, invalidateRosterAndChats,
                           repositoryOf(container_)->removeMember(ministryId, userId));
}

// ---- chats ----

QCoro::Task<MinistryCreateChatOutcome> MinistryChatActions::createChat(qint64 ministryId,
                                                                       std::optional<bool> includeSelf,
                                                                       QList<qint64> participantUserIds,
                                                                       QString title) {
  foundation::ProviderContainer* container = container_;
  std::shared_ptr<MinistriesRepository> repository = repositoryOf(container);
  std::optional<MinistryChatLink> link;
  try {
    link = co_await repository->createChat(ministryId, includeSelf, std::move(participantUserIds),
                                           std::move(title));
  } catch (const MinistriesException& refused) {
    co_return MinistryCreateChatOutcome{std::nullopt, refused};
  }
  invalidateChatsAndRoster(*container, ministryId);
  co_return MinistryCreateChatOutcome{std::move(link), std::nullopt};
}

QCoro::Task<std::optional<MinistriesException>> MinistryChatActions::bindChat(qint64 ministryId,
                                                                              qint64 chatId) {
  return invalidatingAfter(container_, ministryId, invalidateChatsAndRoster,
                           repositoryOf(container_)->bindChat(ministryId, chatId));
}

QCoro::Task<std::optional<MinistriesException>> MinistryChatActions::unbindChat(qint64 ministryId,
                                                                                qint64 ministryChatId) {
  return invalidatingAfter(container_, ministryId, invalidateChatsAndRoster,
                           repositoryOf(container_)->unbindChat(ministryId, ministryChatId));
}

QCoro::Task<std::optional<MinistriesException>> MinistryChatActions::deleteChat(qint64 ministryId,
                                                                                qint64 ministryChatId) {
  return invalidatingAfter(container_, ministryId, invalidateChatsAndRoster,
                           repositoryOf(container_)->deleteChat(ministryId, ministryChatId));
}

QCoro::Task<std::optional<MinistriesException>> MinistryChatActions::setDefaultChat(qint64 ministryId,
                                                                                    qint64 ministryChatId) {
  return invalidatingAfter(container_, ministryId, invalidateChatsAndRoster,
                           repositoryOf(container_)->setDefaultChat(ministryId, ministryChatId));
}

void MinistryChatActions::refresh(qint64 ministryId) { invalidateChatsAndRoster(*container_, ministryId); }

// ---- providers ----

const foundation::Provider<std::shared_ptr<MinistryRoleManager>> ministryRoleManagerProvider =
    foundation::Provider<std::shared_ptr<MinistryRoleManager>>::autoDispose(
        QStringLiteral("ministryRoleManagerProvider"),
        [](foundation::Ref& ref) { return std::make_shared<MinistryRoleManager>(&ref.container()); });

const foundation::Provider<std::shared_ptr<MinistryMemberManager>> ministryMemberManagerProvider =
    foundation::Provider<std::shared_ptr<MinistryMemberManager>>::autoDispose(
        QStringLiteral("ministryMemberManagerProvider"),
        [](foundation::Ref& ref) { return std::make_shared<MinistryMemberManager>(&ref.container()); });

const foundation::Provider<std::shared_ptr<MinistryChatActions>> ministryChatActionsProvider =
    foundation::Provider<std::shared_ptr<MinistryChatActions>>::autoDispose(
        QStringLiteral("ministryChatActionsProvider"),
        [](foundation::Ref& ref) { return std::make_shared<MinistryChatActions>(&ref.container()); });

}  // namespace halvoren
