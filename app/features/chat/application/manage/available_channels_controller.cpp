#include "app/features/chat/application/manage/available_channels_controller.h"

#include "app/core/session/workspace_bootstrap_providers.h"
#include "app/features/chat/application/manage/created_chat_list_refresh.h"
#include "app/features/chat/data/channel_catalog_providers.h"
#include "app/features/chat/data/chat_repository_providers.h"

#include "app/features/chat/domain/chat_conversation.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

QCoro::Task<std::optional<qint64>> readActiveWorkspaceId(foundation::ProviderContainer& container) {
  auto store = container.read(activeWorkspaceStoreProvider);
  const std::optional<QString> stored = co_await store->read();
  if (!stored) co_return std::nullopt;
  bool ok = false;
  const qint64 id = stored->toLongLong(&ok);
  if (!ok) co_return std::nullopt;
  co_return id;
}

AvailableChannelsController::AvailableChannelsController(foundation::Ref& ref)
    : container_(&ref.container()) {}

QCoro::Task<QList<AvailableChannel>> AvailableChannelsController::build() {
  auto catalog = container_->read(channelCatalogRepositoryProvider);
  const std::optional<qint64> workspaceId = co_await readActiveWorkspaceId(*container_);
  if (!workspaceId) co_return QList<AvailableChannel>();
  co_return co_await catalog->listAvailable(*workspaceId);
}

QCoro::Task<qint64> AvailableChannelsController::join(qint64 chatId) {
  auto alive = lifetimeToken();
  auto repo = container_->read(chatRepositoryProvider);
  auto refreshList = container_->read(createdChatListRefreshProvider);
  co_await repo->subscribeChannel(chatId);
  if (alive && state().hasValue()) {
    QList<AvailableChannel> list = *state().value();
    for (AvailableChannel& entry : list) {
      if (entry.id == chatId) entry.joined = true;
    }
    setData(std::move(list));
  }
  if (refreshList) refreshList();
  co_return chatId;
}

const foundation::AsyncNotifierProvider<AvailableChannelsController> availableChannelsControllerProvider =
    foundation::AsyncNotifierProvider<AvailableChannelsController>::autoDispose(
        QStringLiteral("availableChannelsControllerProvider"));

}  // namespace halvoren
