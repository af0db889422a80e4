// AvailableChannelsController: the catalogue of group chats and channels of the active workspace that the
// user may join, in the server's order, and joining one. Screen-scoped: loaded each time a screen starts
// watching it; not refreshed by realtime events. Without an active workspace (or with one stored that is not
// a number) the catalogue is empty and nothing is asked.
//
//   scope_.watch(availableChannelsControllerProvider, [this](const AsyncValue<QList<AvailableChannel>>& v) {
//   … }); qint64 id = co_await container.read(availableChannelsControllerProvider.notifier())->join(chatId);
//
// join() throws the subscription's failure unchanged (a ChatException for the server's refusals) and then
// changes nothing; after a join the entry is marked joined and the chat list is asked to refresh. UI thread
// only.
#pragma once

#include "app/features/chat/domain/available_channel.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"

#include <QtCore/QList>

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

class AvailableChannelsController : public foundation::AsyncNotifier<QList<AvailableChannel>> {
 public:
  explicit AvailableChannelsController(foundation::Ref& ref);

  QCoro::Task<QList<AvailableChannel>> build() override;
  // The same chat id once the server has accepted.
  QCoro::Task<qint64> join(qint64 chatId);

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::AsyncNotifierProvider<AvailableChannelsController>
    availableChannelsControllerProvider;

// The stored active workspace id as a number; none when nothing is stored or it is not a number.
QCoro::Task<std::optional<qint64>> readActiveWorkspaceId(foundation::ProviderContainer& container);

}  // namespace halvoren
