#include "app/features/settings/data/device_sessions_repository.h"

#include "app/core/api/api_providers.h"

#include "foundation/async/error.h"
#include "halvoren_api/api/auth_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

DeviceSessionsRepository::DeviceSessionsRepository(std::shared_ptr<api::AuthApi> api)
    : api_(std::move(api)) {}

QCoro::Task<QList<api::SessionInfo>> DeviceSessionsRepository::listSessions() const {
  auto api = api_;
  const auto reply = co_await api->listSessions();
  if (!reply.data) throw foundation::StateError(u"Empty sessions response from listSessions"_s);
  co_return reply.data->data;
}

QCoro::Task<> DeviceSessionsRepository::endSession(qint64 sessionId) const {
  auto api = api_;
  co_await api->deleteSession(sessionId);
}

QCoro::Task<> DeviceSessionsRepository::endCurrentSession() const {
  auto api = api_;
  co_await api->logout();
}

const foundation::Provider<std::shared_ptr<DeviceSessionsRepository>> deviceSessionsRepositoryProvider =
    foundation::Provider<std::shared_ptr<DeviceSessionsRepository>>::autoDispose(
        u"deviceSessionsRepositoryProvider"_s, [](foundation::Ref& ref) {
          const AuthApiFactory factory = ref.watch(authApiFactoryProvider);
          return std::make_shared<DeviceSessionsRepository>(factory(ref.watch(apiClientProvider)));
        });

}  // namespace halvoren
